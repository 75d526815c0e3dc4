"""Fundamental settings (F), terminal functions (E), frequency control (C), motor data (P, A, b) and
high-performance functions (H)."""

from codes import (SCOPE_CAPACITY, SCOPE_VOLTAGE, SPECIAL_999, SPECIAL_OFF, SPECIAL_WORD, SPECIAL_ZERO,
                   bits, in_sentence, mon, num, onoff, sel)

FREQ_SOURCES = [
    (0, 'Keypad keys', '键盘按键'),
    (1, 'Voltage input (terminal 12)', '电压输入（端子12）'),
    (2, 'Current input (terminal C1)', '电流输入（端子C1）'),
    (3, 'Sum of terminals 12 and C1', '端子12与C1之和'),
    (5, 'Voltage input (terminal V2)', '电压输入（端子V2）'),
    (7, 'UP/DOWN terminals', 'UP/DOWN端子'),
    (8, 'Keypad keys with balanceless switching', '键盘按键（无扰切换）'),
    (11, 'Digital input option', '数字输入选件'),
    (12, 'Pulse train input', '脉冲序列输入'),
]

RUN_SOURCES = [
    (0, 'Keypad RUN/STOP keys (direction by terminals)', '键盘RUN/STOP键（方向由端子决定）'),
    (1, 'Terminals FWD and REV', '端子FWD与REV'),
    (2, 'Keypad keys (forward)', '键盘按键（正转）'),
    (3, 'Keypad keys (reverse)', '键盘按键（反转）'),
]

INPUT_FUNCTIONS = [
    (0, 'Multistep frequency bit 0', '多段频率选择位0'),
    (1, 'Multistep frequency bit 1', '多段频率选择位1'),
    (2, 'Multistep frequency bit 2', '多段频率选择位2'),
    (3, 'Multistep frequency bit 3', '多段频率选择位3'),
    (4, 'Ramp time selection bit 0', '加减速时间选择位0'),
    (5, 'Ramp time selection bit 1', '加减速时间选择位1'),
    (6, 'Three-wire operation stop', '三线制运行停止'),
    (7, 'Coast to stop', '自由停车'),
    (8, 'Alarm reset', '报警复位'),
    (9, 'External alarm', '外部报警'),
    (10, 'Jogging', '点动运行'),
    (11, 'Frequency command 2 / 1', '频率指令2/1切换'),
    (12, 'Motor 2 selection', '选择电机2'),
    (13, 'DC braking command', '直流制动指令'),
    (14, 'Torque limiter 2 / 1', '转矩限制2/1切换'),
    (17, 'UP command', 'UP指令'),
    (18, 'DOWN command', 'DOWN指令'),
    (19, 'Allow keypad editing', '允许键盘修改数据'),
    (20, 'Cancel PID control', '取消PID控制'),
    (21, 'Inverse PID action', 'PID正反动作切换'),
    (24, 'Enable communication link', '通信链路有效'),
    (30, 'Forced stop', '强制停止'),
    (33, 'Reset PID integral and differential', 'PID积分微分复位'),
    (34, 'Hold PID integral', 'PID积分保持'),
    (35, 'Local (keypad) operation', '本地（键盘）运行'),
    (46, 'Overload stop enable', '过载停止有效'),
    (98, 'Run forward', '正转运行'),
    (99, 'Run reverse', '反转运行'),
]

OUTPUT_FUNCTIONS = [
    (0, 'Inverter running', '变频器运行中'),
    (1, 'Frequency arrival', '频率到达'),
    (2, 'Frequency detected', '频率检测'),
    (3, 'Undervoltage detected', '欠电压检测'),
    (4, 'Torque polarity detected', '转矩极性检测'),
    (5, 'Output limiting', '输出限制中'),
    (6, 'Auto-restarting', '瞬停再启动中'),
    (7, 'Motor overload early warning', '电机过载预报'),
    (10, 'Ready to run', '运行准备完成'),
    (15, 'Input contactor control', '输入接触器控制'),
    (22, 'Inverter output limiting with delay', '输出限制（带延时）'),
    (25, 'Cooling fan in operation', '冷却风扇运行中'),
    (26, 'Auto-resetting', '自动复位中'),
    (28, 'Heat sink overheat early warning', '散热片过热预报'),
    (30, 'Service life alarm', '寿命预报'),
    (31, 'Frequency detected 2', '频率检测2'),
    (33, 'Reference loss detected', '指令丢失检测'),
    (35, 'Inverter output on', '变频器输出中'),
    (37, 'Current detected', '电流检测'),
    (42, 'PID alarm', 'PID报警'),
    (99, 'Alarm output (any alarm)', '报警输出（全部报警）'),
]

NEGATIVE_LOGIC_EN = '1000 and more: the function of the number minus 1000 with negative logic.'
NEGATIVE_LOGIC_CN = '1000以上：减去1000后的功能，负逻辑。'

STOP = {'stop': 1}


def freq_attr(s):
    """Attribute and unit of frequency settings that are not speeds."""
    return 22, 'Hz'


def speed(s, letter, number, en, cn, default, hi, **kw):
    """A speed setting: in Hz for general inverters, in the speed unit of C21 (attribute 37) for lifts."""
    if s.lift:
        return num(letter, number, en.replace('frequency', 'speed').replace('Frequency', 'Speed'),
                   cn.replace('频率', '速度'), 37, default * 30, 0, hi * 30, 'r/min', **kw)
    return num(letter, number, en, cn, 22, default, 0, hi, 'Hz', **kw)


def terminal(letter, number, en, cn, functions, default, **kw):
    help_en = f'Assigns a function to {in_sentence(en)}. {NEGATIVE_LOGIC_EN}'
    help_cn = f'设定{cn}的功能。{NEGATIVE_LOGIC_CN}'
    c = sel(letter, number, en, cn, functions, default, cat='TT', stop=1, help_en=help_en, help_cn=help_cn)
    return c.but(hi=1099)


def group_f(s):
    fa, fu = freq_attr(s)
    top = 500.0 if not s.lift else 120.0
    codes = [
        sel('F', 0, 'Data protection', '数据保护',
            [(0, 'No protection', '不保护'), (1, 'Protect function codes', '保护功能代码'),
             (2, 'Protect digital commands', '保护数字指令'), (3, 'Protect both', '全部保护')]),
        sel('F', 1, 'Frequency command 1', '频率指令1', FREQ_SOURCES, 0, **STOP),
        sel('F', 2, 'Run command source', '运行操作方法', RUN_SOURCES, 2, **STOP),
        speed(s, 'F', 3, 'Maximum frequency 1', '最高频率1', 50.0, top, **STOP).but(lo=25.0 * (30 if s.lift else 1)),
        num('F', 4, 'Base frequency 1', '基本频率1', fa, 50.0, 25.0, top, fu, **STOP),
        num('F', 5, 'Rated voltage at base frequency 1', '基本频率电压1', 1, 380, 80, 500, 'V',
            scope=SCOPE_VOLTAGE, special=SPECIAL_ZERO, **STOP),
        num('F', 6, 'Maximum output voltage 1', '最高输出电压1', 1, 380, 80, 500, 'V', scope=SCOPE_VOLTAGE, **STOP),
        num('F', 7, 'Acceleration time 1', '加速时间1', 11, 6.0, 0.0, 3600.0, 's', scope=SCOPE_CAPACITY),
        num('F', 8, 'Deceleration time 1', '减速时间1', 11, 6.0, 0.0, 3600.0, 's', scope=SCOPE_CAPACITY),
        num('F', 9, 'Torque boost 1', '转矩提升1', 3, 2.0, 0.0, 20.0, '%', scope=SCOPE_CAPACITY),
        sel('F', 10, 'Electronic thermal overload protection for motor 1 (characteristics)',
            '电机1电子热继电器（特性选择）',
            [(1, 'Standard motor with shaft-driven fan', '自冷风扇标准电机'),
             (2, 'Motor with separately powered fan', '他冷风扇电机')], 1),
        num('F', 11, 'Electronic thermal overload protection for motor 1 (level)', '电机1电子热继电器（动作值）',
            19, 15.0, 0.0, 600.0, 'A', scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('F', 12, 'Electronic thermal overload protection for motor 1 (time constant)',
            '电机1电子热继电器（热时间常数）', 3, 5.0, 0.5, 75.0, 'min', scope=SCOPE_CAPACITY),
        sel('F', 14, 'Restart mode after momentary power failure', '瞬时停电再启动（动作选择）',
            [(0, 'Trip immediately', '立即跳闸'), (1, 'Trip after recovery', '复电后跳闸'),
             (2, 'Trip after deceleration to stop', '减速停止后跳闸'),
             (3, 'Continue to run', '继续运行'), (4, 'Restart at the frequency before the failure', '以停电前频率再启动'),
             (5, 'Restart at the starting frequency', '以启动频率再启动')], 1, **STOP),
        speed(s, 'F', 15, 'Frequency limiter (high)', '频率上限', 70.0, top),
        speed(s, 'F', 16, 'Frequency limiter (low)', '频率下限', 0.0, top),
        num('F', 18, 'Bias (frequency command 1)', '偏置（频率指令1）', 6, 0.0, -100.0, 100.0, '%'),
        num('F', 20, 'DC braking 1 (starting frequency)', '直流制动1（开始频率）', fa, 0.0, 0.0, 60.0, fu),
        num('F', 21, 'DC braking 1 (braking level)', '直流制动1（制动值）', 1, 0, 0, 100, '%', scope=SCOPE_CAPACITY),
        num('F', 22, 'DC braking 1 (braking time)', '直流制动1（制动时间）', 5, 0.0, 0.01, 30.0, 's',
            special=SPECIAL_ZERO),
        num('F', 23, 'Starting frequency 1', '启动频率1', fa, 0.5, 0.0, 60.0, fu),
        num('F', 24, 'Starting frequency 1 (holding time)', '启动频率1（保持时间）', 5, 0.0, 0.0, 10.0, 's'),
        num('F', 25, 'Stop frequency', '停止频率', fa, 0.2, 0.0, 60.0, fu),
        num('F', 26, 'Motor sound (carrier frequency)', '电机运行声音（载波频率）', 1, 2, 1, 16, 'kHz',
            scope=SCOPE_CAPACITY),
        sel('F', 27, 'Motor sound (tone)', '电机运行声音（音色）',
            [(0, 'Level 0 (inactive)', '等级0（无效）'), (1, 'Level 1', '等级1'), (2, 'Level 2', '等级2'),
             (3, 'Level 3', '等级3')]),
        sel('F', 29, 'Analog output FM (mode)', '模拟输出FM（模式选择）',
            [(0, 'Voltage output (0 to 10 V)', '电压输出（0～10 V）'), (1, 'Current output (4 to 20 mA)', '电流输出（4～20 mA）'),
             (2, 'Current output (0 to 20 mA)', '电流输出（0～20 mA）')]),
        num('F', 30, 'Analog output FM (gain)', '模拟输出FM（输出增益）', 1, 100, 0, 300, '%'),
        sel('F', 31, 'Analog output FM (function)', '模拟输出FM（功能选择）',
            [(0, 'Output frequency before slip compensation', '输出频率（滑差补偿前）'),
             (1, 'Output frequency after slip compensation', '输出频率（滑差补偿后）'),
             (2, 'Output current', '输出电流'), (3, 'Output voltage', '输出电压'), (4, 'Output torque', '输出转矩'),
             (5, 'Load factor', '负载率'), (6, 'Input power', '输入功率'), (7, 'PID feedback value', 'PID反馈值'),
             (9, 'DC link bus voltage', '直流母线电压'), (10, 'Universal analog output', '通用模拟输出'),
             (13, 'Motor output', '电机输出'), (14, 'Calibration (full scale)', '校准（满量程）')]),
        sel('F', 37, 'Load selection / auto torque boost / auto energy saving', '负载选择/自动转矩提升/自动节能运行',
            [(0, 'Variable torque load', '二次方递减转矩负载'), (1, 'Constant torque load', '恒转矩负载'),
             (2, 'Auto torque boost', '自动转矩提升'),
             (3, 'Auto energy saving (variable torque load)', '自动节能运行（二次方递减转矩）'),
             (4, 'Auto energy saving (constant torque load)', '自动节能运行（恒转矩）'),
             (5, 'Auto energy saving (auto torque boost)', '自动节能运行（自动转矩提升）')], 1, **STOP),
        sel('F', 38, 'Stop frequency (detection mode)', '停止频率（检测方式）',
            [(0, 'Detected speed', '检测速度'), (1, 'Reference speed', '指令速度')], **STOP),
        num('F', 39, 'Stop frequency (holding time)', '停止频率（保持时间）', 5, 0.0, 0.0, 10.0, 's'),
        num('F', 40, 'Torque limiter 1 (driving)', '转矩限制1（驱动）', 2, SPECIAL_WORD, -300, 300, '%',
            special=SPECIAL_999),
        num('F', 41, 'Torque limiter 1 (braking)', '转矩限制1（制动）', 2, SPECIAL_WORD, -300, 300, '%',
            special=SPECIAL_999),
        sel('F', 42, 'Drive control selection 1', '驱动控制选择1',
            [(0, 'V/f control without slip compensation', '无滑差补偿V/f控制'),
             (1, 'Dynamic torque vector control', '动态转矩矢量控制'),
             (2, 'V/f control with slip compensation', '带滑差补偿V/f控制'),
             (3, 'V/f control with speed sensor', '带速度传感器V/f控制'),
             (5, 'Vector control without speed sensor', '无速度传感器矢量控制'),
             (6, 'Vector control with speed sensor', '带速度传感器矢量控制')], 0, **STOP),
        sel('F', 43, 'Current limiter (mode)', '电流限制（动作选择）',
            [(0, 'Disable', '无效'), (1, 'At constant speed only', '仅恒速时有效'),
             (2, 'During acceleration and at constant speed', '加速及恒速时有效')], 2),
        num('F', 44, 'Current limiter (level)', '电流限制（动作值）', 1, 160, 20, 200, '%'),
        num('F', 50, 'Electronic thermal overload protection for braking resistor (discharging capability)',
            '制动电阻电子热继电器（放电耐量）', 1, SPECIAL_WORD, 1, 9000, 'kWs', special=SPECIAL_OFF),
        num('F', 51, 'Electronic thermal overload protection for braking resistor (allowable average loss)',
            '制动电阻电子热继电器（允许平均损耗）', 24, 0.0, 0.0, 99.99, 'kW'),
        num('F', 52, 'Braking resistance value', '制动电阻值', 24, 0.0, 0.0, 999.0, 'ohm'),
        sel('F', 80, 'Drive mode (load rating)', '负载额定模式',
            [(0, 'Heavy duty', '重载模式'), (1, 'Normal duty', '轻载模式'), (2, 'Medium duty', '中载模式')], 0,
            help_en='Selects the load rating of the inverter. Written before every other code because it changes '
                    'the ranges of the capacity-dependent codes.',
            help_cn='选择变频器的负载额定模式。该代码会改变与容量相关代码的范围，因此最先写入。', **STOP),
    ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number not in (24, 38, 39, 42, 50, 51, 52)]
    return codes


def group_e(s):
    fa, fu = freq_attr(s)
    codes = []
    defaults_in = [0, 1, 2, 8, 7, 3, 4, 10, 9]
    for i in range(s.inputs):
        codes.append(terminal('E', i + 1, f'Terminal X{i + 1} function', f'X{i + 1}端子功能',
                              INPUT_FUNCTIONS, defaults_in[i]))
    for i in range(3):
        codes.append(num('E', 10 + 2 * i, f'Acceleration time {i + 2}', f'加速时间{i + 2}', 11, 10.0, 0.0, 3600.0,
                         's', scope=SCOPE_CAPACITY))
        codes.append(num('E', 11 + 2 * i, f'Deceleration time {i + 2}', f'减速时间{i + 2}', 11, 10.0, 0.0, 3600.0,
                         's', scope=SCOPE_CAPACITY))
    codes += [
        num('E', 16, 'Torque limiter 2 (driving)', '转矩限制2（驱动）', 2, SPECIAL_WORD, -300, 300, '%',
            special=SPECIAL_999),
        num('E', 17, 'Torque limiter 2 (braking)', '转矩限制2（制动）', 2, SPECIAL_WORD, -300, 300, '%',
            special=SPECIAL_999),
    ]
    defaults_out = [0, 1, 2, 7, 15]
    for i in range(s.outputs):
        codes.append(terminal('E', 20 + i, f'Terminal Y{i + 1} function', f'Y{i + 1}端子功能',
                              OUTPUT_FUNCTIONS, defaults_out[i]))
    codes += [
        terminal('E', 27, 'Terminal 30A/B/C function (relay output)', '30A/B/C端子功能（继电器输出）',
                 OUTPUT_FUNCTIONS, 99),
        num('E', 29, 'Frequency arrival delay', '频率到达延时', 5, 0.1, 0.01, 10.0, 's'),
        num('E', 30, 'Frequency arrival (hysteresis width)', '频率到达（检测幅度）', fa, 2.5, 0.0, 10.0, fu),
        speed(s, 'E', 31, 'Frequency detection 1 (level)', '频率检测1（动作值）', 50.0, 500.0),
        num('E', 32, 'Frequency detection 1 (hysteresis width)', '频率检测1（滞后幅度）', fa, 1.0, 0.0, 500.0, fu),
        num('E', 34, 'Overload early warning / current detection (level)', '过载预报/电流检测（动作值）', 19, 15.0, 0.0,
            600.0, 'A', scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('E', 35, 'Overload early warning / current detection (timer)', '过载预报/电流检测（定时器）', 5, 10.0,
            0.01, 600.0, 's'),
        speed(s, 'E', 36, 'Frequency detection 2 (level)', '频率检测2（动作值）', 50.0, 500.0),
        num('E', 37, 'Current detection 2 (level)', '电流检测2（动作值）', 19, 15.0, 0.0, 600.0, 'A',
            scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('E', 38, 'Current detection 2 (timer)', '电流检测2（定时器）', 5, 10.0, 0.01, 600.0, 's'),
        num('E', 39, 'Coefficient for constant feeding rate time', '恒定进给时间系数', 7, 0.0, 0.0, 9.999),
        num('E', 40, 'PID display coefficient A', 'PID显示系数A', 12, 100.0, -999.0, 999.0),
        num('E', 41, 'PID display coefficient B', 'PID显示系数B', 12, 0.0, -999.0, 999.0),
        num('E', 42, 'LED display filter', 'LED显示滤波', 3, 0.5, 0.0, 5.0, 's'),
        sel('E', 43, 'LED monitor (item selection)', 'LED监视（显示选择）',
            [(0, 'Speed monitor', '速度监视'), (3, 'Output current', '输出电流'), (4, 'Output voltage', '输出电压'),
             (8, 'Calculated torque', '计算转矩'), (9, 'Input power', '输入功率'), (10, 'PID command', 'PID指令'),
             (12, 'PID feedback value', 'PID反馈值'), (14, 'PID output', 'PID输出'), (15, 'Load factor', '负载率'),
             (16, 'Motor output', '电机输出'), (17, 'Analog input', '模拟输入')]),
        sel('E', 44, 'LED monitor (display when stopped)', 'LED监视（停止时显示）',
            [(0, 'Specified value', '设定值'), (1, 'Output value', '输出值')]),
        sel('E', 46, 'Language selection', '语言选择',
            [(0, 'Japanese', '日语'), (1, 'English', '英语'), (2, 'German', '德语'), (3, 'French', '法语'),
             (4, 'Spanish', '西班牙语'), (5, 'Chinese', '中文')], 5),
        num('E', 47, 'Contrast control', 'LCD对比度调整', 1, 5, 0, 10),
        sel('E', 48, 'LED monitor (speed monitor item)', 'LED监视（速度监视项目）',
            [(0, 'Output frequency before slip compensation', '输出频率（滑差补偿前）'),
             (1, 'Output frequency after slip compensation', '输出频率（滑差补偿后）'),
             (2, 'Reference frequency', '设定频率'), (3, 'Motor speed', '电机转速'), (4, 'Load shaft speed', '负载转速'),
             (5, 'Line speed', '线速度'), (7, 'Speed in percent', '速度百分比')]),
        num('E', 50, 'Coefficient for speed indication', '速度显示系数', 5, 30.0, 0.01, 200.0),
        num('E', 51, 'Display coefficient for input watt-hour data', '输入电量数据显示系数', 45, 0.01, 0.0, 9999.0),
        sel('E', 52, 'Keypad (menu display mode)', '键盘（菜单显示模式）',
            [(0, 'Function code data editing', '功能代码数据编辑模式'), (1, 'Function code data check', '功能代码数据确认模式'),
             (2, 'Full menu', '全菜单模式')]),
        speed(s, 'E', 54, 'Frequency detection 3 (level)', '频率检测3（动作值）', 50.0, 500.0),
        num('E', 55, 'Current detection 3 (level)', '电流检测3（动作值）', 19, 15.0, 0.0, 600.0, 'A',
            scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('E', 56, 'Current detection 3 (timer)', '电流检测3（定时器）', 5, 10.0, 0.01, 600.0, 's'),
        sel('E', 59, 'Terminal C1 signal definition', 'C1端子信号选择',
            [(0, 'Current input (4 to 20 mA)', '电流输入（4～20 mA）'), (1, 'Voltage input (0 to 10 V)', '电压输入（0～10 V）')],
            **STOP),
    ]
    ext = [(0, 'None', '不选择'), (1, 'Auxiliary frequency command 1', '辅助频率指令1'),
           (2, 'Auxiliary frequency command 2', '辅助频率指令2'), (3, 'PID command 1', 'PID指令1'),
           (5, 'PID feedback value', 'PID反馈值'), (6, 'Ratio setting', '比率设定'), (7, 'Analog torque limit A', '模拟转矩限制值A'),
           (8, 'Analog torque limit B', '模拟转矩限制值B'), (20, 'Analog input monitor', '模拟输入监视')]
    for i, (t_en, t_cn) in enumerate([('12', '12'), ('C1', 'C1'), ('V2', 'V2')]):
        codes.append(sel('E', 61 + i, f'Terminal {t_en} (extended function)', f'{t_cn}端子（扩展功能选择）', ext, **STOP))
    codes += [
        sel('E', 64, 'Saving of digital reference frequency', '数字设定频率的保存',
            [(0, 'Automatic saving at power off', '断电时自动保存'), (1, 'Saving by the FUNC/DATA key', '按FUNC/DATA键保存')]),
        num('E', 65, 'Reference loss detection (continuous running frequency)', '指令丢失检测（继续运行频率）', 1,
            SPECIAL_WORD, 0, 100, '%', special=SPECIAL_OFF),
        num('E', 78, 'Torque detection 1 (level)', '转矩检测1（动作值）', 1, 100, 0, 300, '%'),
        num('E', 79, 'Torque detection 1 (timer)', '转矩检测1（定时器）', 5, 10.0, 0.01, 600.0, 's'),
        num('E', 80, 'Torque detection 2 / low torque detection (level)', '转矩检测2/低转矩检测（动作值）', 1, 20, 0, 300, '%'),
        num('E', 81, 'Torque detection 2 / low torque detection (timer)', '转矩检测2/低转矩检测（定时器）', 5, 20.0, 0.01,
            600.0, 's'),
        terminal('E', 98, 'Terminal FWD function', 'FWD端子功能', INPUT_FUNCTIONS, 98),
        terminal('E', 99, 'Terminal REV function', 'REV端子功能', INPUT_FUNCTIONS, 99),
    ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number not in (12, 13, 14, 15, 16, 17, 39, 51, 52, 54, 55, 56, 63, 80, 81)]
    return sorted(codes, key=lambda c: c.number)


def group_c(s):
    fa, fu = freq_attr(s)
    codes = [
        speed(s, 'C', 1, 'Jump frequency 1', '跳跃频率1', 0.0, 500.0),
        speed(s, 'C', 2, 'Jump frequency 2', '跳跃频率2', 0.0, 500.0),
        speed(s, 'C', 3, 'Jump frequency 3', '跳跃频率3', 0.0, 500.0),
        num('C', 4, 'Jump frequency (hysteresis width)', '跳跃频率（幅度）', fa, 3.0, 0.0, 30.0, fu),
    ]
    for i in range(15):
        codes.append(speed(s, 'C', 5 + i, f'Multistep frequency {i + 1}', f'多段频率{i + 1}', 0.0, 500.0))
    codes.append(speed(s, 'C', 20, 'Jogging frequency', '点动频率', 0.0, 500.0))
    if s.lift:
        codes.append(sel('C', 21, 'Speed command unit', '速度指令单位',
                         [(0, 'r/min', 'r/min'), (1, 'm/min', 'm/min'), (2, 'Hz', 'Hz')], 0,
                         help_en='Selects the unit of every speed setting. A change converts the speed settings '
                                 'with the motor poles (P01) and the rated elevator speed (L31).',
                         help_cn='选择所有速度设定的单位。更改时按电机极数（P01）与电梯额定速度（L31）换算各速度设定。', **STOP))
    else:
        codes.append(onoff('C', 21, 'Timer operation', '定时运行'))
    codes += [
        num('C', 22, 'Timer operation (running time)', '定时运行（运行时间）', 11, 0.0, 0.0, 3600.0, 's'),
        sel('C', 30, 'Frequency command 2', '频率指令2', FREQ_SOURCES, 2, **STOP),
        num('C', 31, 'Analog input adjustment for terminal 12 (offset)', '12端子模拟输入调整（偏置）', 4, 0.0, -5.0, 5.0, '%'),
        num('C', 32, 'Analog input adjustment for terminal 12 (gain)', '12端子模拟输入调整（增益）', 5, 100.0, 0.0, 200.0, '%'),
        num('C', 33, 'Analog input adjustment for terminal 12 (filter time constant)', '12端子模拟输入调整（滤波时间常数）', 5,
            0.05, 0.0, 5.0, 's'),
        num('C', 34, 'Analog input adjustment for terminal 12 (gain base point)', '12端子模拟输入调整（增益基准点）', 5, 100.0,
            0.0, 100.0, '%'),
        sel('C', 35, 'Analog input adjustment for terminal 12 (polarity)', '12端子模拟输入调整（极性选择）',
            [(0, 'Bipolar', '双极性'), (1, 'Unipolar', '单极性')], 1),
        num('C', 36, 'Analog input adjustment for terminal C1 (offset)', 'C1端子模拟输入调整（偏置）', 4, 0.0, -5.0, 5.0, '%'),
        num('C', 37, 'Analog input adjustment for terminal C1 (gain)', 'C1端子模拟输入调整（增益）', 5, 100.0, 0.0, 200.0, '%'),
        num('C', 38, 'Analog input adjustment for terminal C1 (filter time constant)', 'C1端子模拟输入调整（滤波时间常数）', 5,
            0.05, 0.0, 5.0, 's'),
        num('C', 39, 'Analog input adjustment for terminal C1 (gain base point)', 'C1端子模拟输入调整（增益基准点）', 5, 100.0,
            0.0, 100.0, '%'),
        num('C', 41, 'Analog input adjustment for terminal V2 (offset)', 'V2端子模拟输入调整（偏置）', 4, 0.0, -5.0, 5.0, '%'),
        num('C', 42, 'Analog input adjustment for terminal V2 (gain)', 'V2端子模拟输入调整（增益）', 5, 100.0, 0.0, 200.0, '%'),
        num('C', 43, 'Analog input adjustment for terminal V2 (filter time constant)', 'V2端子模拟输入调整（滤波时间常数）', 5,
            0.05, 0.0, 5.0, 's'),
        num('C', 44, 'Analog input adjustment for terminal V2 (gain base point)', 'V2端子模拟输入调整（增益基准点）', 5, 100.0,
            0.0, 100.0, '%'),
        sel('C', 45, 'Analog input adjustment for terminal V2 (polarity)', 'V2端子模拟输入调整（极性选择）',
            [(0, 'Bipolar', '双极性'), (1, 'Unipolar', '单极性')], 1),
        num('C', 50, 'Bias (frequency command 1) (bias base point)', '偏置（频率指令1）（偏置基准点）', 5, 0.0, 0.0, 100.0, '%'),
        num('C', 51, 'Bias (PID command 1) (bias value)', '偏置（PID指令1）（偏置值）', 6, 0.0, -100.0, 100.0, '%'),
        num('C', 52, 'Bias (PID command 1) (bias base point)', '偏置（PID指令1）（偏置基准点）', 5, 0.0, 0.0, 100.0, '%'),
        sel('C', 53, 'Normal / inverse operation (frequency command 1)', '正/反动作选择（频率指令1）',
            [(0, 'Normal operation', '正动作'), (1, 'Inverse operation', '反动作')]),
    ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number not in range(12, 20) and c.number not in (41, 42, 43, 44, 45)]
    return codes


def motor(s, letter, base, index):
    """Motor data: P01..P16, P53..P56 for motor 1; the same items at other numbers for motors 2 and 3."""
    m_en, m_cn = f'Motor {index}', f'电机{index}'
    n = (lambda k: k) if letter == 'P' else (lambda k: base + k)
    codes = [
        num(letter, n(1), f'{m_en} (number of poles)', f'{m_cn}（极数）', 9, 4, 2, 22, 'Pole', scope=SCOPE_CAPACITY,
            **STOP),
        num(letter, n(2), f'{m_en} (rated capacity)', f'{m_cn}（额定容量）', 24, 7.5, 0.01, 1000.0, 'kW',
            scope=SCOPE_CAPACITY, **STOP),
        num(letter, n(3), f'{m_en} (rated current)', f'{m_cn}（额定电流）', 19, 15.0, 0.0, 600.0, 'A',
            scope=SCOPE_CAPACITY, **STOP),
        num(letter, n(4), f'{m_en} (auto-tuning)', f'{m_cn}（自学习）', 1, 0, 0, 0x2FF,
            help_en='Starts the auto-tuning of the motor.\n0: inactive\n1: tune with the motor stopped\n'
                    '2: tune with the motor rotating\n3: tune with the motor rotating under vector control\n'
                    'Bit 8 or bit 9 set by the PC selects how the run is started.',
            help_cn='启动电机自学习。\n0：无效\n1：电机停止状态自学习\n2：电机旋转状态自学习\n3：矢量控制下电机旋转自学习\n'
                    '由上位机设定的位8或位9选择启动方式。', cat='KK', edit=1, **STOP),
        onoff(letter, n(5), f'{m_en} (online tuning)', f'{m_cn}（在线自学习）'),
        num(letter, n(6), f'{m_en} (no-load current)', f'{m_cn}（空载电流）', 19, 6.0, 0.0, 600.0, 'A',
            scope=SCOPE_CAPACITY, **STOP),
        num(letter, n(7), f'{m_en} (%R1)', f'{m_cn}（%R1）', 5, 5.0, 0.0, 50.0, '%', scope=SCOPE_CAPACITY),
        num(letter, n(8), f'{m_en} (%X)', f'{m_cn}（%X）', 5, 10.0, 0.0, 50.0, '%', scope=SCOPE_CAPACITY),
        num(letter, n(9), f'{m_en} (slip compensation gain for driving)', f'{m_cn}（驱动时滑差补偿增益）', 3, 100.0, 0.0,
            200.0, '%'),
        num(letter, n(10), f'{m_en} (slip compensation response time)', f'{m_cn}（滑差补偿响应时间）', 5, 0.5, 0.01,
            10.0, 's'),
        num(letter, n(11), f'{m_en} (slip compensation gain for braking)', f'{m_cn}（制动时滑差补偿增益）', 3, 100.0, 0.0,
            200.0, '%'),
        num(letter, n(12), f'{m_en} (rated slip frequency)', f'{m_cn}（额定滑差频率）', 22, 1.5, 0.0, 15.0, 'Hz',
            scope=SCOPE_CAPACITY),
        num(letter, n(13), f'{m_en} (iron loss factor 1)', f'{m_cn}（铁损系数1）', 5, 3.0, 0.0, 20.0, '%',
            scope=SCOPE_CAPACITY),
        num(letter, n(14), f'{m_en} (iron loss factor 2)', f'{m_cn}（铁损系数2）', 5, 0.0, 0.0, 20.0, '%',
            scope=SCOPE_CAPACITY),
        num(letter, n(15), f'{m_en} (iron loss factor 3)', f'{m_cn}（铁损系数3）', 5, 0.0, 0.0, 20.0, '%',
            scope=SCOPE_CAPACITY),
        num(letter, n(16), f'{m_en} (magnetic saturation factor 1)', f'{m_cn}（磁饱和系数1）', 3, 90.0, 0.0, 300.0, '%',
            scope=SCOPE_CAPACITY),
    ]
    if letter == 'P':
        codes += [
            num('P', 53, 'Motor 1 (%X correction factor 1)', '电机1（%X补偿系数1）', 1, 100, 0, 300, '%'),
            num('P', 55, 'Motor 1 (torque current under vector control)', '电机1（矢量控制转矩电流）', 19, 12.0, 0.0, 600.0,
                'A', scope=SCOPE_CAPACITY, **STOP),
            num('P', 56, 'Motor 1 (induced voltage factor under vector control)', '电机1（矢量控制感应电压系数）', 1, 85, 50,
                100, '%', scope=SCOPE_CAPACITY),
            sel('P', 99, 'Motor 1 selection', '电机1选择',
                [(0, 'Standard motor characteristics 0', '标准电机特性0'), (1, 'Standard motor characteristics 1', '标准电机特性1'),
                 (3, 'Standard motor characteristics 3', '标准电机特性3'), (4, 'Other motors', '其他电机')], 0, **STOP),
        ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number <= 12 or c.number == 99]
    return codes


def group_a(s):
    fa, fu = freq_attr(s)
    codes = [
        num('A', 1, 'Maximum frequency 2', '最高频率2', fa, 50.0, 25.0, 500.0, fu, **STOP),
        num('A', 2, 'Base frequency 2', '基本频率2', fa, 50.0, 25.0, 500.0, fu, **STOP),
        num('A', 3, 'Rated voltage at base frequency 2', '基本频率电压2', 1, 380, 80, 500, 'V', scope=SCOPE_VOLTAGE,
            special=SPECIAL_ZERO, **STOP),
        num('A', 4, 'Maximum output voltage 2', '最高输出电压2', 1, 380, 80, 500, 'V', scope=SCOPE_VOLTAGE, **STOP),
        num('A', 5, 'Torque boost 2', '转矩提升2', 3, 2.0, 0.0, 20.0, '%', scope=SCOPE_CAPACITY),
        sel('A', 6, 'Electronic thermal overload protection for motor 2 (characteristics)', '电机2电子热继电器（特性选择）',
            [(1, 'Standard motor with shaft-driven fan', '自冷风扇标准电机'),
             (2, 'Motor with separately powered fan', '他冷风扇电机')], 1),
        num('A', 7, 'Electronic thermal overload protection for motor 2 (level)', '电机2电子热继电器（动作值）', 19, 15.0,
            0.0, 600.0, 'A', scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('A', 8, 'Electronic thermal overload protection for motor 2 (time constant)', '电机2电子热继电器（热时间常数）',
            3, 5.0, 0.5, 75.0, 'min', scope=SCOPE_CAPACITY),
        num('A', 9, 'DC braking 2 (starting frequency)', '直流制动2（开始频率）', fa, 0.0, 0.0, 60.0, fu),
        num('A', 10, 'DC braking 2 (braking level)', '直流制动2（制动值）', 1, 0, 0, 100, '%', scope=SCOPE_CAPACITY),
        num('A', 11, 'DC braking 2 (braking time)', '直流制动2（制动时间）', 5, 0.0, 0.01, 30.0, 's', special=SPECIAL_ZERO),
        num('A', 12, 'Starting frequency 2', '启动频率2', fa, 0.5, 0.0, 60.0, fu),
        sel('A', 13, 'Load selection 2', '负载选择2',
            [(0, 'Variable torque load', '二次方递减转矩负载'), (1, 'Constant torque load', '恒转矩负载'),
             (2, 'Auto torque boost', '自动转矩提升')], 1, **STOP),
        sel('A', 14, 'Drive control selection 2', '驱动控制选择2',
            [(0, 'V/f control without slip compensation', '无滑差补偿V/f控制'),
             (1, 'Dynamic torque vector control', '动态转矩矢量控制'),
             (2, 'V/f control with slip compensation', '带滑差补偿V/f控制')], 0, **STOP),
    ]
    codes += motor(s, 'A', 14, 2)
    codes += [
        sel('A', 39, 'Motor 2 selection', '电机2选择',
            [(0, 'Standard motor characteristics 0', '标准电机特性0'), (1, 'Standard motor characteristics 1', '标准电机特性1'),
             (4, 'Other motors', '其他电机')], 0, **STOP),
        sel('A', 40, 'Slip compensation 2 (operating conditions)', '滑差补偿2（动作条件）',
            [(0, 'Enable during acceleration and deceleration', '加减速时有效'),
             (1, 'Disable during acceleration and deceleration', '加减速时无效')]),
        num('A', 41, 'Output current fluctuation damping gain for motor 2', '电机2输出电流振荡抑制增益', 5, 0.2, 0.0, 1.0),
        num('A', 45, 'Cumulative motor run time 2', '电机2累计运行时间', 1, 0, 0, 9999, '10h'),
        num('A', 46, 'Startup counter for motor 2', '电机2启动次数', 1, 0, 0, 65535),
    ]
    return codes


def group_b(s):
    codes = [
        num('b', 1, 'Maximum frequency 3', '最高频率3', 22, 50.0, 25.0, 500.0, 'Hz', **STOP),
        num('b', 2, 'Base frequency 3', '基本频率3', 22, 50.0, 25.0, 500.0, 'Hz', **STOP),
        num('b', 3, 'Rated voltage at base frequency 3', '基本频率电压3', 1, 380, 80, 500, 'V', scope=SCOPE_VOLTAGE,
            special=SPECIAL_ZERO, **STOP),
        num('b', 4, 'Maximum output voltage 3', '最高输出电压3', 1, 380, 80, 500, 'V', scope=SCOPE_VOLTAGE, **STOP),
        num('b', 5, 'Torque boost 3', '转矩提升3', 3, 2.0, 0.0, 20.0, '%', scope=SCOPE_CAPACITY),
        num('b', 7, 'Electronic thermal overload protection for motor 3 (level)', '电机3电子热继电器（动作值）', 19, 15.0,
            0.0, 600.0, 'A', scope=SCOPE_CAPACITY, special=SPECIAL_ZERO),
        num('b', 8, 'Electronic thermal overload protection for motor 3 (time constant)', '电机3电子热继电器（热时间常数）',
            3, 5.0, 0.5, 75.0, 'min', scope=SCOPE_CAPACITY),
        num('b', 12, 'Starting frequency 3', '启动频率3', 22, 0.5, 0.0, 60.0, 'Hz'),
    ]
    codes += motor(s, 'b', 14, 3)
    codes.append(num('b', 45, 'Cumulative motor run time 3', '电机3累计运行时间', 1, 0, 0, 9999, '10h'))
    return codes


def group_h(s):
    fa, fu = freq_attr(s)
    codes = [
        sel('H', 3, 'Data initialization', '数据初始化',
            [(0, 'Disable initialization', '不初始化'), (1, 'Initialize all codes to factory defaults', '全部代码恢复出厂值'),
             (2, 'Initialize motor 1 parameters', '初始化电机1参数'), (3, 'Initialize motor 2 parameters', '初始化电机2参数'),
             (4, 'Initialize the customizable logic', '初始化可编程逻辑'),
             (5, 'Initialize the communication settings', '初始化通信设定'),
             (6, 'Initialize all codes but the communication settings', '初始化通信设定以外的全部代码')], 0, **STOP),
        num('H', 4, 'Auto-reset (times)', '自动复位（次数）', 1, 0, 0, 10),
        num('H', 5, 'Auto-reset (reset interval)', '自动复位（复位间隔）', 3, 5.0, 0.5, 20.0, 's'),
        num('H', 6, 'Cooling fan ON/OFF control', '冷却风扇ON/OFF控制', 3, SPECIAL_WORD, 0.0, 10.0, 'min',
            special=SPECIAL_999),
        sel('H', 7, 'Acceleration/deceleration pattern', '加减速方式',
            [(0, 'Linear', '直线'), (1, 'S-curve (weak)', 'S曲线（弱）'), (2, 'S-curve (arbitrary)', 'S曲线（任意）'),
             (3, 'Curvilinear', '曲线')]),
        sel('H', 8, 'Rotational direction limitation', '旋转方向限制',
            [(0, 'Disable', '无效'), (1, 'Reverse rotation inhibited', '禁止反转'),
             (2, 'Forward rotation inhibited', '禁止正转')], **STOP),
        sel('H', 9, 'Starting mode (auto search)', '启动模式（转速追踪）',
            [(0, 'Disable', '无效'), (1, 'Enable at restart after momentary power failure', '瞬停再启动时有效'),
             (2, 'Enable at every start', '每次启动时有效')]),
        sel('H', 11, 'Deceleration mode', '减速模式',
            [(0, 'Normal deceleration', '正常减速'), (1, 'Coast to stop', '自由停车')]),
        onoff('H', 12, 'Instantaneous overcurrent limiting', '瞬时过电流限制', 1),
        num('H', 13, 'Restart mode after momentary power failure (restart time)', '瞬时停电再启动（等待时间）', 3, 1.0,
            0.1, 20.0, 's', scope=SCOPE_CAPACITY),
        num('H', 14, 'Restart mode after momentary power failure (frequency fall rate)', '瞬时停电再启动（频率降低率）',
            5, SPECIAL_WORD, 0.0, 100.0, 'Hz/s', special=SPECIAL_999),
        num('H', 15, 'Restart mode after momentary power failure (continuous running level)',
            '瞬时停电再启动（继续运行电平）', 1, 470, 400, 600, 'V', scope=SCOPE_VOLTAGE),
        num('H', 16, 'Restart mode after momentary power failure (allowable power failure time)',
            '瞬时停电再启动（允许停电时间）', 3, SPECIAL_WORD, 0.0, 30.0, 's', special=SPECIAL_999),
        sel('H', 26, 'Thermistor for motor (mode)', '电机热敏电阻（动作选择）',
            [(0, 'Disable', '无效'), (1, 'Trip with an alarm', '报警跳闸'), (2, 'Output a signal only', '仅输出信号')]),
        num('H', 27, 'Thermistor for motor (level)', '电机热敏电阻（动作值）', 5, 1.6, 0.0, 5.0, 'V'),
        sel('H', 30, 'Communication link function (mode selection)', '通信链路功能（动作选择）',
            [(0, 'Frequency and run command from the inverter', '频率与运行指令来自变频器'),
             (1, 'Frequency command by link', '频率指令来自通信'), (2, 'Run command by link', '运行指令来自通信'),
             (3, 'Frequency and run command by link', '频率与运行指令来自通信')]),
        mon('H', 42, 'Capacitance of DC link bus capacitor', '直流母线电容容量', 1, '-', 0, 65535).but(ro=0, edit=2, cat='DD'),
        mon('H', 43, 'Cumulative run time of cooling fan', '冷却风扇累计运行时间', 1, '10h', 0, 9999,
            help_en='Shows the cumulative run time of the cooling fan in units of ten hours. The inverter keeps it; '
                    'it cannot be written.',
            help_cn='以10小时为单位显示冷却风扇的累计运行时间。该值由变频器保存，不能写入。'),
        num('H', 44, 'Startup counter for motor 1', '电机1启动次数', 1, 0, 0, 65535),
        onoff('H', 45, 'Mock alarm', '模拟故障'),
        num('H', 47, 'Initial capacitance of DC link bus capacitor', '直流母线电容初始容量', 1, 0, 0, 65535),
        num('H', 48, 'Cumulative run time of capacitors on printed circuit boards', '印刷电路板电容累计运行时间', 1, 0, 0,
            9999, '10h'),
        num('H', 49, 'Starting mode (auto search delay time)', '启动模式（转速追踪延时）', 3, 0.0, 0.0, 10.0, 's'),
        speed(s, 'H', 50, 'Non-linear V/f pattern 1 (frequency)', '非线性V/f1（频率）', 0.0, 500.0),
        num('H', 51, 'Non-linear V/f pattern 1 (voltage)', '非线性V/f1（电压）', 1, 0, 0, 500, 'V', scope=SCOPE_VOLTAGE),
        speed(s, 'H', 52, 'Non-linear V/f pattern 2 (frequency)', '非线性V/f2（频率）', 0.0, 500.0),
        num('H', 53, 'Non-linear V/f pattern 2 (voltage)', '非线性V/f2（电压）', 1, 0, 0, 500, 'V', scope=SCOPE_VOLTAGE),
        num('H', 54, 'Acceleration time (jogging)', '加速时间（点动）', 11, 6.0, 0.0, 3600.0, 's'),
        num('H', 55, 'Deceleration time (jogging)', '减速时间（点动）', 11, 6.0, 0.0, 3600.0, 's'),
        num('H', 56, 'Deceleration time for forced stop', '强制停止减速时间', 11, 6.0, 0.0, 3600.0, 's'),
        num('H', 57, 'S-curve range at the start of acceleration', '加速开始侧S曲线范围', 1, 10, 0, 100, '%'),
        num('H', 58, 'S-curve range at the end of acceleration', '加速结束侧S曲线范围', 1, 10, 0, 100, '%'),
        num('H', 59, 'S-curve range at the start of deceleration', '减速开始侧S曲线范围', 1, 10, 0, 100, '%'),
        num('H', 60, 'S-curve range at the end of deceleration', '减速结束侧S曲线范围', 1, 10, 0, 100, '%'),
        sel('H', 61, 'UP/DOWN control (initial frequency)', 'UP/DOWN控制（初始频率选择）',
            [(0, 'Zero', '0'), (1, 'Last UP/DOWN command', '上次的UP/DOWN指令值')], 1),
        sel('H', 63, 'Low limiter (mode)', '下限频率（动作选择）',
            [(0, 'Limit by the frequency limiter (low)', '以下限频率限制'), (1, 'Decelerate to stop', '减速停止')]),
        num('H', 64, 'Low limiter (lower limiting frequency)', '下限频率（下限限制频率）', fa, 1.6, 0.0, 60.0, fu),
        sel('H', 68, 'Slip compensation 1 (operating conditions)', '滑差补偿1（动作条件）',
            [(0, 'Enable during acceleration and deceleration', '加减速时有效'),
             (1, 'Disable during acceleration and deceleration', '加减速时无效')]),
        sel('H', 69, 'Automatic deceleration', '自动减速',
            [(0, 'Disable', '无效'), (2, 'Torque limit control with forced stop', '转矩限制控制（带强制停止）'),
             (3, 'DC link voltage control with forced stop', '直流电压控制（带强制停止）'),
             (4, 'Torque limit control without forced stop', '转矩限制控制（无强制停止）')]),
        num('H', 70, 'Overload prevention control', '过载防止控制', 5, SPECIAL_WORD, 0.0, 100.0, 'Hz/s',
            special=SPECIAL_999),
        onoff('H', 71, 'Deceleration characteristics', '减速特性'),
        num('H', 76, 'Torque limiter for braking (frequency increment limit)', '制动转矩限制（频率上升限制）', fa, 5.0,
            0.0, 500.0, fu),
        num('H', 80, 'Output current fluctuation damping gain for motor 1', '电机1输出电流振荡抑制增益', 5, 0.2, 0.0, 1.0),
        num('H', 94, 'Cumulative motor run time 1', '电机1累计运行时间', 1, 0, 0, 9999, '10h'),
        sel('H', 97, 'Clear alarm data', '清除报警数据',
            [(0, 'Keep', '保持'), (1, 'Clear the alarm history', '清除报警履历')]),
        bits('H', 98, 'Protection/maintenance function (mode selection)', '保护/维护功能（动作选择）', 0x0053, 0x00FF,
             help_en='Bit 0: lower the carrier frequency automatically\nBit 1: detect input phase loss\n'
                     'Bit 2: detect output phase loss\nBit 3: judge the capacitor life by the measured value\n'
                     'Bit 4: judge the life of the DC link bus capacitor\nBit 5: detect a locked cooling fan\n'
                     'Bit 6: detect a braking transistor error',
             help_cn='位0：自动降低载波频率\n位1：检测输入缺相\n位2：检测输出缺相\n位3：以测量值判断电容寿命\n'
                     '位4：判断直流母线电容寿命\n位5：检测冷却风扇堵转\n位6：检测制动晶体管异常'),
    ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number not in (47, 48, 49, 50, 51, 52, 53, 56, 57, 58, 59, 60, 76, 80)]
    if s.lift:
        codes = [c for c in codes if c.number not in (9, 14, 15, 16, 61, 63, 64, 69, 70)]
    return codes
