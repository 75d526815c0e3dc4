"""Diagnostics (r), application functions (J, d, U), link settings (y), options (o), lift functions (L)
and the communication commands (S)."""

from codes import (SCOPE_CAPACITY, SPECIAL_999, SPECIAL_OFF, SPECIAL_WORD, SPECIAL_ZERO, bits, mon, num,
                   onoff, sel)
from groups_basic import STOP, speed

TASKS = [
    (34, 'Task time (current control cycle)', '任务时间（电流控制周期）'),
    (35, 'Task time (speed control cycle)', '任务时间（速度控制周期）'),
    (36, 'Task time (sequence cycle)', '任务时间（顺序控制周期）'),
    (37, 'Task time (keypad cycle)', '任务时间（键盘处理周期）'),
    (38, 'Task time (communication cycle)', '任务时间（通信处理周期）'),
    (39, 'Task time (protection cycle)', '任务时间（保护处理周期）'),
    (40, 'Task time (analog input cycle)', '任务时间（模拟输入周期）'),
    (41, 'Task time (analog output cycle)', '任务时间（模拟输出周期）'),
    (42, 'Task time (logic cycle)', '任务时间（逻辑运算周期）'),
    (43, 'Task time (background)', '任务时间（后台处理）'),
]


def group_r(s):
    codes = [
        mon('r', 1, 'Control board temperature', '控制板温度', 2, 'deg C', -40, 150),
        mon('r', 2, 'Power board temperature', '电源板温度', 2, 'deg C', -40, 150),
        mon('r', 3, 'Control power supply voltage', '控制电源电压', 3, 'V', 0, 30),
        mon('r', 4, 'Reference voltage of analog inputs', '模拟输入基准电压', 5, 'V', 0, 12),
        mon('r', 5, 'Gate drive error counter', '门极驱动异常计数', 1),
        mon('r', 6, 'Memory error counter', '存储器异常计数', 1),
        mon('r', 7, 'Processor load', '处理器负载率', 3, '%', 0, 100),
        mon('r', 8, 'Stack margin', '堆栈余量', 1, '%', 0, 100),
    ]
    for number, en, cn in TASKS:
        codes.append(mon('r', number, en, cn, 5, 'ms', 0, 100,
                         help_en=f'Shows the time the control software spent in its {en[11:-1]} in its last run.',
                         help_cn=f'显示控制软件最近一次{cn[5:-1]}所用的时间。'))
    codes += [
        mon('r', 60, 'Operating hours of the control board', '控制板运行时间', 1, 'h'),
        mon('r', 61, 'Power-on counter', '上电次数', 1),
        mon('r', 67, 'Processing state', '处理状态', 14,
            help_en='Shows whether the inverter is busy with an internal job (storing data or tuning).\n'
                    'Bit 0: storing data\nBit 1: tuning\nBit 2: copying data',
            help_cn='显示变频器是否正在执行内部处理（数据保存或自学习）。\n位0：数据保存中\n位1：自学习中\n位2：数据复制中'),
    ]
    return codes


def group_j(s):
    codes = [
        sel('J', 1, 'PID control (mode selection)', 'PID控制（动作选择）',
            [(0, 'Disable', '无效'), (1, 'Process control (normal operation)', '过程控制（正动作）'),
             (2, 'Process control (inverse operation)', '过程控制（反动作）'), (3, 'Dancer control', '张力控制')], **STOP),
        sel('J', 2, 'PID control (remote command)', 'PID控制（远程指令）',
            [(0, 'Keypad', '键盘'), (1, 'PID command 1 (analog input)', 'PID指令1（模拟输入）'),
             (3, 'UP/DOWN', 'UP/DOWN'), (4, 'Communication link', '通信')]),
        num('J', 3, 'PID control (P gain)', 'PID控制（比例增益）', 45, 0.1, 0.0, 30.0, 'times'),
        num('J', 4, 'PID control (integral time)', 'PID控制（积分时间）', 3, 0.0, 0.0, 3600.0, 's'),
        num('J', 5, 'PID control (differential time)', 'PID控制（微分时间）', 5, 0.0, 0.0, 600.0, 's'),
        num('J', 6, 'PID control (feedback filter)', 'PID控制（反馈滤波）', 3, 0.5, 0.0, 900.0, 's'),
        num('J', 8, 'PID control (pressurization starting frequency)', 'PID控制（加压开始频率）', 22, 0.0, 0.0, 500.0, 'Hz'),
        num('J', 9, 'PID control (pressurizing time)', 'PID控制（加压时间）', 1, 0, 0, 60, 's'),
        num('J', 10, 'PID control (anti-reset windup)', 'PID控制（积分饱和抑制）', 1, 200, 0, 200, '%'),
        sel('J', 11, 'PID control (alarm output selection)', 'PID控制（报警输出选择）',
            [(0, 'Absolute-value alarm', '绝对值报警'), (1, 'Absolute-value alarm with hold', '绝对值报警（保持）'),
             (4, 'Deviation alarm', '偏差报警'), (5, 'Deviation alarm with hold', '偏差报警（保持）')]),
        num('J', 12, 'PID control (upper level alarm)', 'PID控制（上限报警）', 4, 100.0, -100.0, 100.0, '%'),
        num('J', 13, 'PID control (lower level alarm)', 'PID控制（下限报警）', 4, 0.0, -100.0, 100.0, '%'),
        num('J', 15, 'PID control (stop frequency for slow flowrate)', 'PID控制（小流量停止频率）', 22, 0.0, 0.0, 500.0,
            'Hz', special=SPECIAL_ZERO),
        num('J', 16, 'PID control (slow flowrate level stop latency)', 'PID控制（小流量停止延时）', 1, 30, 1, 60, 's'),
        num('J', 17, 'PID control (starting frequency)', 'PID控制（启动频率）', 22, 0.0, 0.0, 500.0, 'Hz'),
        num('J', 18, 'PID control (upper limit of PID output)', 'PID控制（PID输出上限）', 2, SPECIAL_WORD, -150, 150, '%',
            special=SPECIAL_999),
        num('J', 19, 'PID control (lower limit of PID output)', 'PID控制（PID输出下限）', 2, SPECIAL_WORD, -150, 150, '%',
            special=SPECIAL_999),
        num('J', 21, 'Dew condensation prevention (duty)', '防结露（占空比）', 1, 1, 1, 50, '%'),
        sel('J', 22, 'Commercial power switching sequence', '工频切换顺序',
            [(0, 'Keep running on the inverter at an alarm', '报警时保持变频运行'),
             (1, 'Switch to commercial power at an alarm', '报警时切换为工频运行')]),
        num('J', 57, 'Dancer control (reference position)', '张力控制（基准位置）', 4, 0.0, -100.0, 100.0, '%'),
        num('J', 58, 'Dancer control (detection width of position deviation)', '张力控制（位置偏差检测幅度）', 1, 0, 0,
            100, '%', special=SPECIAL_ZERO),
        num('J', 59, 'Dancer control (P gain 2)', '张力控制（比例增益2）', 45, 0.1, 0.0, 30.0, 'times'),
        num('J', 60, 'Dancer control (integral time 2)', '张力控制（积分时间2）', 3, 0.0, 0.0, 3600.0, 's'),
        num('J', 61, 'Dancer control (differential time 2)', '张力控制（微分时间2）', 5, 0.0, 0.0, 600.0, 's'),
        sel('J', 62, 'Dancer control (PID control block selection)', '张力控制（PID控制块选择）',
            [(0, 'Added to the speed command', '加到速度指令'), (1, 'Ratio of the speed command', '速度指令的比率')]),
        sel('J', 63, 'Overload stop (item selection)', '过载停止（检测项目）',
            [(0, 'Torque', '转矩'), (1, 'Current', '电流')]),
        num('J', 64, 'Overload stop (detection level)', '过载停止（检测值）', 1, 100, 20, 200, '%'),
        sel('J', 65, 'Overload stop (mode selection)', '过载停止（动作选择）',
            [(0, 'Disable', '无效'), (1, 'Decelerate to stop', '减速停止'), (2, 'Coast to stop', '自由停车'),
             (3, 'Hit mechanical stop', '机械挡块停止')]),
        num('J', 68, 'Braking signal (brake release current)', '制动信号（释放电流）', 1, 100, 0, 300, '%'),
        num('J', 69, 'Braking signal (brake release frequency)', '制动信号（释放频率）', 22, 1.0, 0.0, 25.0, 'Hz'),
        num('J', 70, 'Braking signal (brake release timer)', '制动信号（释放定时器）', 3, 1.0, 0.0, 5.0, 's'),
        num('J', 71, 'Braking signal (brake applying frequency)', '制动信号（制动频率）', 22, 1.0, 0.0, 25.0, 'Hz'),
        num('J', 72, 'Braking signal (brake applying timer)', '制动信号（制动定时器）', 3, 1.0, 0.0, 5.0, 's'),
    ]
    if s.name == 'K4100':
        codes = [c for c in codes if c.number <= 22]
    if s.name == 'K4200':
        # pump control: several pumps alternate on one inverter
        codes += [
            sel('J', 80, 'Pump control (mode selection)', '水泵控制（动作选择）',
                [(0, 'Disable', '无效'), (1, 'Inverter-driven pump fixed', '固定变频驱动'),
                 (2, 'Inverter-driven pump alternating', '循环变频驱动')], **STOP),
            num('J', 81, 'Pump control (number of pumps)', '水泵控制（水泵台数）', 1, 1, 1, 4),
            num('J', 82, 'Pump control (switching time)', '水泵控制（切换时间）', 3, 0.5, 0.0, 60.0, 's'),
            num('J', 83, 'Pump control (pump start frequency)', '水泵控制（加泵频率）', 22, 48.0, 0.0, 500.0, 'Hz'),
            num('J', 84, 'Pump control (pump stop frequency)', '水泵控制（减泵频率）', 22, 30.0, 0.0, 500.0, 'Hz'),
            num('J', 85, 'Pump control (judging time)', '水泵控制（判断时间）', 3, 10.0, 0.0, 3600.0, 's'),
            num('J', 86, 'Pump control (rotation interval)', '水泵控制（轮换间隔）', 1, 24, 0, 720, 'h', special=SPECIAL_ZERO),
            onoff('J', 87, 'Pump control (sleep at low demand)', '水泵控制（小流量休眠）', 1),
            num('J', 88, 'Pump control (wake-up level)', '水泵控制（唤醒值）', 4, 5.0, 0.0, 100.0, '%'),
        ]
    return codes


def group_d(s):
    return [
        num('d', 1, 'Speed control 1 (speed command filter)', '速度控制1（速度指令滤波）', 7, 0.02, 0.0, 5.0, 's'),
        num('d', 2, 'Speed control 1 (speed detection filter)', '速度控制1（速度检测滤波）', 7, 0.005, 0.0, 0.1, 's'),
        num('d', 3, 'Speed control 1 (P gain)', '速度控制1（比例增益）', 3, 10.0, 0.1, 200.0, 'times'),
        num('d', 4, 'Speed control 1 (integral time)', '速度控制1（积分时间）', 7, 0.1, 0.001, 9.999, 's'),
        num('d', 6, 'Speed control 1 (output filter)', '速度控制1（输出滤波）', 7, 0.002, 0.0, 0.1, 's'),
        num('d', 7, 'Speed control 1 (notch filter resonance frequency)', '速度控制1（陷波滤波谐振频率）', 1, 200, 1, 200, 'Hz'),
        num('d', 8, 'Speed control 1 (notch filter attenuation level)', '速度控制1（陷波滤波衰减量）', 1, 0, 0, 40, 'dB'),
        sel('d', 14, 'Feedback input (pulse input format)', '反馈输入（脉冲输入方式）',
            [(0, 'Pulse train and sign', '脉冲序列与符号'), (1, 'Forward and reverse pulse trains', '正转/反转脉冲序列'),
             (2, 'A and B phases with 90 degree difference', 'A/B相90度相位差')], 2, **STOP),
        num('d', 15, 'Feedback input (encoder pulse resolution)', '反馈输入（编码器脉冲数）', 1, 1024, 20, 60000, 'P/R',
            **STOP),
        num('d', 16, 'Feedback input (pulse count factor 1)', '反馈输入（脉冲补偿系数1）', 1, 1, 1, 9999),
        num('d', 17, 'Feedback input (pulse count factor 2)', '反馈输入（脉冲补偿系数2）', 1, 1, 1, 9999),
        num('d', 21, 'Speed agreement (hysteresis width)', '速度一致（检测幅度）', 3, 10.0, 0.0, 50.0, '%'),
        num('d', 22, 'Speed agreement (off delay time)', '速度一致（OFF延时）', 5, 0.5, 0.0, 600.0, 's'),
        sel('d', 23, 'PG error processing', 'PG异常处理',
            [(0, 'Continue to run', '继续运行'), (1, 'Stop running with an alarm', '报警停止'),
             (2, 'Stop running with an alarm after deceleration', '减速后报警停止')], 2),
        num('d', 24, 'Zero speed control', '零速控制', 1, 0, 0, 1),
        num('d', 25, 'ASR switching time', 'ASR切换时间', 5, 1.0, 0.0, 100.0, 's'),
        num('d', 32, 'Torque control (speed limit 1)', '转矩控制（速度限制1）', 1, 100, 0, 110, '%'),
        num('d', 33, 'Torque control (speed limit 2)', '转矩控制（速度限制2）', 1, 100, 0, 110, '%'),
        sel('d', 41, 'Application-defined control', '应用控制选择',
            [(0, 'Disable', '无效'), (1, 'Constant peripheral speed control', '恒周速控制'),
             (2, 'Simultaneous synchronization', '同步控制')], **STOP),
        num('d', 51, 'Reserved speed detection level', '速度检测等级', 3, 10.0, 0.0, 100.0, '%'),
    ]


LOGIC_INPUTS = [(0, 'Not used', '不使用'), (1, 'Inverter running', '运行中'), (2, 'Frequency arrival', '频率到达'),
                (99, 'Alarm output', '报警输出'), (2001, 'Output of step 1', '步骤1输出'),
                (2002, 'Output of step 2', '步骤2输出')]
LOGIC_FUNCTIONS = [(0, 'No function', '无功能'), (10, 'Through output with timer', '直通输出（带定时器）'),
                   (20, 'Logical AND', '逻辑与'), (30, 'Logical OR', '逻辑或'), (40, 'Logical XOR', '逻辑异或'),
                   (50, 'Set priority flip-flop', '置位优先触发器'), (60, 'Reset priority flip-flop', '复位优先触发器'),
                   (70, 'Rising edge detector', '上升沿检测'), (80, 'Falling edge detector', '下降沿检测')]
LOGIC_TIMERS = [(0, 'No timer', '无定时器'), (1, 'On delay', '接通延时'), (2, 'Off delay', '断开延时'),
                (3, 'Pulse', '脉冲'), (4, 'Retriggerable timer', '可重触发定时器')]


def group_u(s):
    codes = [onoff('U', 0, 'Customizable logic (mode selection)', '可编程逻辑（动作选择）', **STOP)]
    for step in range(1, s.logic_steps + 1):
        base = (step - 1) * 5
        if base + 5 > 70:
            break
        codes += [
            sel('U', base + 1, f'Customizable logic step {step} (input 1)', f'可编程逻辑步骤{step}（输入1）',
                LOGIC_INPUTS, **STOP).but(hi=2099),
            sel('U', base + 2, f'Customizable logic step {step} (input 2)', f'可编程逻辑步骤{step}（输入2）',
                LOGIC_INPUTS, **STOP).but(hi=2099),
            sel('U', base + 3, f'Customizable logic step {step} (logic function)', f'可编程逻辑步骤{step}（逻辑功能）',
                LOGIC_FUNCTIONS, **STOP),
            sel('U', base + 4, f'Customizable logic step {step} (timer type)', f'可编程逻辑步骤{step}（定时器类型）',
                LOGIC_TIMERS, **STOP),
            num('U', base + 5, f'Customizable logic step {step} (timer setting)', f'可编程逻辑步骤{step}（定时器设定）',
                5, 0.0, 0.0, 600.0, 's'),
        ]
    for i in range(1, 6):
        codes.append(sel('U', 70 + i, f'Customizable logic output signal {i}', f'可编程逻辑输出信号{i}',
                         [(0, 'Not used', '不使用')] + [(k, f'Output of step {k}', f'步骤{k}输出') for k in range(1, 11)],
                         **STOP))
    for i in range(1, 6):
        codes.append(sel('U', 80 + i, f'Customizable logic output signal {i} (function)',
                         f'可编程逻辑输出信号{i}（功能选择）',
                         [(0, 'Multistep frequency bit 0', '多段频率选择位0'), (7, 'Coast to stop', '自由停车'),
                          (8, 'Alarm reset', '报警复位'), (9, 'External alarm', '外部报警'),
                          (100, 'No assignment', '无功能')], 100, **STOP).but(hi=1099))
    codes.append(num('U', 91, 'Customizable logic timer monitor (step selection)', '可编程逻辑定时器监视（步骤选择）',
                     1, 1, 1, max(1, s.logic_steps)))
    return codes


BAUD_RATES = [(0, '2400 bit/s', '2400 bit/s'), (1, '4800 bit/s', '4800 bit/s'), (2, '9600 bit/s', '9600 bit/s'),
              (3, '19200 bit/s', '19200 bit/s'), (4, '38400 bit/s', '38400 bit/s')]


def link(number, port_en, port_cn, address):
    cc = {'cat': 'CC'}
    return [
        num('y', number, f'{port_en} (station address)', f'{port_cn}（站号）', 1, address, 1, 255, **cc),
        sel('y', number + 1, f'{port_en} (communication error processing)', f'{port_cn}（通信错误处理）',
            [(0, 'Trip immediately', '立即跳闸'), (1, 'Trip after the timer', '定时器后跳闸'),
             (2, 'Retry during the timer and trip', '定时器内重试后跳闸'), (3, 'Continue to run', '继续运行')]),
        num('y', number + 2, f'{port_en} (error processing timer)', f'{port_cn}（错误处理定时器）', 3, 2.0, 0.0, 60.0, 's',
            **cc),
        sel('y', number + 3, f'{port_en} (baud rate)', f'{port_cn}（传输速率）', BAUD_RATES, 3),
        sel('y', number + 4, f'{port_en} (data length)', f'{port_cn}（数据长度）',
            [(0, '8 bits', '8位'), (1, '7 bits', '7位')]),
        sel('y', number + 5, f'{port_en} (parity check)', f'{port_cn}（奇偶校验）',
            [(0, 'None (2 stop bits)', '无（2位停止位）'), (1, 'Even parity', '偶校验'), (2, 'Odd parity', '奇校验'),
             (3, 'None (1 stop bit)', '无（1位停止位）')], 1),
        sel('y', number + 6, f'{port_en} (stop bits)', f'{port_cn}（停止位）', [(0, '2 bits', '2位'), (1, '1 bit', '1位')],
            1),
        num('y', number + 7, f'{port_en} (no-response error detection time)', f'{port_cn}（无响应检测时间）', 1, 0, 1, 60,
            's', special=SPECIAL_ZERO, cat='CC'),
        num('y', number + 8, f'{port_en} (response interval)', f'{port_cn}（响应间隔时间）', 5, 0.01, 0.0, 1.0, 's', **cc),
        sel('y', number + 9, f'{port_en} (protocol selection)', f'{port_cn}（协议选择）',
            [(0, 'Modbus RTU', 'Modbus RTU'), (1, 'PC loader protocol', 'PC支持软件协议'),
             (2, 'General inverter protocol', '通用变频器协议')], 1),
    ]


def group_y(s):
    codes = link(1, 'RS-485 port 1', 'RS-485通信1', 1)
    if s.name not in ('K4100',):
        codes += link(11, 'RS-485 port 2', 'RS-485通信2', 1)
    codes += [
        sel('y', 97, 'Communication data storage selection', '通信数据保存选择',
            [(0, 'Store written data in non-volatile memory', '写入数据保存到非易失存储器'),
             (1, 'Keep written data in volatile memory only', '写入数据仅保存在易失存储器'),
             (2, 'Store all data now (returns to 1)', '立即保存全部数据（之后恢复为1）')], 0,
            help_en='Selects how data written over a link is kept. Writing 2 stores all data in the non-volatile '
                    'memory at once.',
            help_cn='选择通过通信写入的数据的保存方式。写入2时立即将全部数据保存到非易失存储器。'),
        sel('y', 98, 'Bus link function (mode selection)', '总线功能（动作选择）',
            [(0, 'Frequency and run command from the inverter', '频率与运行指令来自变频器'),
             (1, 'Frequency command by bus', '频率指令来自总线'), (2, 'Run command by bus', '运行指令来自总线'),
             (3, 'Frequency and run command by bus', '频率与运行指令来自总线')]),
        sel('y', 99, 'Loader link function (mode selection)', 'PC支持软件链接功能（动作选择）',
            [(0, 'Frequency and run command from the inverter', '频率与运行指令来自变频器'),
             (1, 'Frequency command by the PC', '频率指令来自上位机'), (2, 'Run command by the PC', '运行指令来自上位机'),
             (3, 'Frequency and run command by the PC', '频率与运行指令来自上位机')],
            help_en='Selects which commands the PC loader gives. The motor auto-tuning started from the PC checks '
                    'it against the chosen way of running.',
            help_cn='选择由上位机支持软件给出的指令。从上位机启动电机自学习时根据此设定检查运行方式。'),
    ]
    return codes


def group_o(s):
    codes = [
        sel('o', 1, 'Option card (type selection)', '选件卡（类型选择）',
            [(0, 'None', '无'), (1, 'Encoder feedback card', '编码器反馈卡'), (2, 'Digital input card', '数字输入卡'),
             (3, 'Analog output card', '模拟输出卡'), (4, 'Fieldbus card', '现场总线卡')], **STOP),
        sel('o', 2, 'Digital input option (input mode)', '数字输入选件（输入方式）',
            [(0, '8-bit binary', '8位二进制'), (1, '12-bit binary', '12位二进制'), (4, 'BCD 3 digits', 'BCD 3位'),
             (5, 'BCD 4 digits', 'BCD 4位')], **STOP),
        sel('o', 3, 'Digital input option (data type)', '数字输入选件（数据类型）',
            [(0, 'Frequency in Hz', '频率（Hz）'), (1, 'Frequency in percent', '频率（%）'), (2, 'Speed in r/min', '转速（r/min）')]),
        num('o', 4, 'Analog output option AO1 (gain)', '模拟输出选件AO1（增益）', 1, 100, 0, 300, '%'),
        sel('o', 5, 'Analog output option AO1 (function)', '模拟输出选件AO1（功能选择）',
            [(0, 'Output frequency', '输出频率'), (2, 'Output current', '输出电流'), (3, 'Output voltage', '输出电压'),
             (4, 'Output torque', '输出转矩')]),
        num('o', 6, 'Analog output option AO2 (gain)', '模拟输出选件AO2（增益）', 1, 100, 0, 300, '%'),
        sel('o', 7, 'Analog output option AO2 (function)', '模拟输出选件AO2（功能选择）',
            [(0, 'Output frequency', '输出频率'), (2, 'Output current', '输出电流'), (3, 'Output voltage', '输出电压'),
             (4, 'Output torque', '输出转矩')], 2),
        num('o', 27, 'Fieldbus option (error processing)', '现场总线选件（错误处理）', 1, 0, 0, 15),
        num('o', 28, 'Fieldbus option (error processing timer)', '现场总线选件（错误处理定时器）', 3, 0.0, 0.0, 60.0, 's'),
        num('o', 30, 'Fieldbus option (node address)', '现场总线选件（节点地址）', 1, 1, 0, 255, cat='CC'),
        sel('o', 31, 'Fieldbus option (baud rate)', '现场总线选件（传输速率）',
            [(0, '125 kbit/s', '125 kbit/s'), (1, '250 kbit/s', '250 kbit/s'), (2, '500 kbit/s', '500 kbit/s'),
             (3, '1 Mbit/s', '1 Mbit/s')], 2),
        bits('o', 40, 'Fieldbus option (write data assignment 1)', '现场总线选件（写入数据分配1）', 0x0000),
        bits('o', 41, 'Fieldbus option (write data assignment 2)', '现场总线选件（写入数据分配2）', 0x0000),
        bits('o', 48, 'Fieldbus option (read data assignment 1)', '现场总线选件（读取数据分配1）', 0x0000),
        bits('o', 49, 'Fieldbus option (read data assignment 2)', '现场总线选件（读取数据分配2）', 0x0000),
    ]
    return codes


def group_l(s):
    """Lift functions. Speeds follow C21's unit (attribute 37)."""
    spd = lambda n, en, cn, d: speed(s, 'L', n, en, cn, d / 30.0, 120.0)
    codes = [
        sel('L', 1, 'Pulse encoder (selection)', '脉冲编码器（选择）',
            [(0, 'A and B phases', 'A/B相'), (1, 'A and B phases with Z phase', 'A/B/Z相'),
             (2, 'Serial encoder', '串行编码器')], **STOP),
        num('L', 2, 'Pulse encoder (resolution)', '脉冲编码器（分辨率）', 1, 1024, 360, 60000, 'P/R', **STOP),
        sel('L', 3, 'Magnetic pole position offset (tuning)', '磁极位置偏置（自学习）',
            [(0, 'Disable', '无效'), (1, 'Tune with the brake applied', '抱闸状态自学习'),
             (2, 'Tune with the motor rotating', '旋转状态自学习')], **STOP),
        num('L', 4, 'Magnetic pole position offset (offset angle)', '磁极位置偏置（偏置角度）', 3, 0.0, 0.0, 359.9, 'deg'),
    ]
    names = ['Zero speed', 'Manual speed (middle)', 'Maintenance speed', 'Creep speed', 'Manual speed (low)',
             'Low speed', 'Middle speed', 'High speed']
    names_cn = ['零速', '手动速度（中速）', '检修速度', '爬行速度', '手动速度（低速）', '低速', '中速', '高速']
    for i in range(8):
        codes.append(sel('L', 11 + i, f'Speed command selection ({names[i].lower()})', f'速度指令选择（{names_cn[i]}）',
                         [(k, f'Combination {k}', f'组合{k}') for k in range(8)], i))
    for i in range(10):
        codes.append(num('L', 19 + i, f'S-curve setting {i + 1}', f'S曲线设定{i + 1}', 1, 20, 0, 50, '%'))
    codes += [
        sel('L', 29, 'Short floor operation (holding time)', '短楼层运行（保持时间）',
            [(0, 'Disable', '无效'), (1, 'Enable', '有效')]),
        spd(30, 'Short floor operation (allowable speed)', '短楼层运行（允许速度）', 0.0),
        num('L', 31, 'Elevator parameter (rated speed)', '电梯参数（额定速度）', 5, 60.0, 1.0, 600.0, 'm/min',
            help_en='Sets the rated speed of the car. Speed settings in m/min are converted with it.',
            help_cn='设定轿厢额定速度。以m/min为单位的速度设定按此值换算。', **STOP),
        num('L', 32, 'Elevator parameter (moving distance at creep speed)', '电梯参数（爬行移动距离）', 1, 0, 0, 65535, 'mm'),
        num('L', 34, 'Elevator parameter (moving distance in short floor operation)', '电梯参数（短楼层移动距离）', 1, 0,
            0, 65535, 'mm'),
        num('L', 36, 'Speed control (P constant at high speed)', '速度控制（高速比例常数）', 3, 2.0, 0.01, 200.0, 'times'),
        num('L', 37, 'Speed control (I constant at high speed)', '速度控制（高速积分常数）', 7, 0.1, 0.001, 9.999, 's'),
        num('L', 38, 'Speed control (P constant at low speed)', '速度控制（低速比例常数）', 3, 2.0, 0.01, 200.0, 'times'),
        num('L', 39, 'Speed control (I constant at low speed)', '速度控制（低速积分常数）', 7, 0.1, 0.001, 9.999, 's'),
        spd(40, 'Speed control (switching speed 1)', '速度控制（切换速度1）', 150.0),
        spd(41, 'Speed control (switching speed 2)', '速度控制（切换速度2）', 300.0),
        num('L', 42, 'Speed control (feed forward gain)', '速度控制（前馈增益）', 7, 0.0, 0.0, 10.0, 's'),
        sel('L', 52, 'Start control mode', '启动控制方式',
            [(0, 'Speed start', '速度启动'), (1, 'Torque start', '转矩启动')]),
        num('L', 54, 'Torque bias (mode)', '转矩偏置（方式）', 1, 0, 0, 2),
        num('L', 55, 'Torque bias (startup time)', '转矩偏置（启动时间）', 5, 0.2, 0.0, 1.0, 's'),
        num('L', 56, 'Torque bias (end time)', '转矩偏置（结束时间）', 5, 0.2, 0.0, 1.0, 's'),
        num('L', 60, 'Torque bias (driving gain)', '转矩偏置（驱动增益）', 4, 100.0, -1000.0, 1000.0, '%'),
        num('L', 61, 'Torque bias (braking gain)', '转矩偏置（制动增益）', 4, 100.0, -1000.0, 1000.0, '%'),
        num('L', 80, 'Brake control (mode)', '抱闸控制（方式）', 1, 1, 0, 2),
        num('L', 81, 'Brake control (operation level)', '抱闸控制（动作值）', 1, 100, 0, 200, '%'),
        num('L', 82, 'Brake control (on delay time)', '抱闸控制（接通延时）', 5, 0.2, 0.0, 10.0, 's'),
        num('L', 83, 'Brake control (off delay time)', '抱闸控制（断开延时）', 5, 0.1, 0.0, 10.0, 's'),
        num('L', 84, 'Brake control (brake check time)', '抱闸控制（抱闸检查时间）', 5, 0.0, 0.0, 10.0, 's'),
        num('L', 85, 'Contactor control (start delay time)', '接触器控制（启动延时）', 5, 0.1, 0.0, 10.0, 's'),
        num('L', 86, 'Contactor control (end delay time)', '接触器控制（结束延时）', 5, 0.1, 0.0, 10.0, 's'),
        num('L', 99, 'Control switch', '控制开关', 14, 0, 0, 0xFF, cat='NN'),
    ]
    return codes


def group_s(s):
    s0 = {'cat': 'S0', 'visible': 1}
    s1 = {'cat': 'S1', 'visible': 1}
    return [
        num('S', 1, 'Frequency command (per unit)', '频率指令（标幺值）', 2, 0, -32768, 32767,
            help_en='Frequency command over the link: 20000 is the maximum frequency.',
            help_cn='通信频率指令：20000对应最高频率。', **s0),
        num('S', 5, 'Frequency command', '频率指令', 5, 0.0, 0.0, 655.35, 'Hz', **s0),
        bits('S', 6, 'Operation command', '运行操作指令', 0,
             help_en='Bit 0: run forward\nBit 1: run reverse\nBit 2..13: terminals X1 to X12\nBit 15: alarm reset',
             help_cn='位0：正转\n位1：反转\n位2～13：X1～X12端子\n位15：报警复位', **s1),
        bits('S', 7, 'Universal digital output', '通用数字输出', 0, **s1),
        num('S', 8, 'Acceleration time', '加速时间', 3, 6.0, 0.0, 3600.0, 's', **s0),
        num('S', 9, 'Deceleration time', '减速时间', 3, 6.0, 0.0, 3600.0, 's', **s0),
        num('S', 10, 'Torque limit level 1', '转矩限制值1', 2, SPECIAL_WORD, -300, 300, '%', special=SPECIAL_999, **s0),
        num('S', 11, 'Torque limit level 2', '转矩限制值2', 2, SPECIAL_WORD, -300, 300, '%', special=SPECIAL_999, **s0),
        num('S', 12, 'Universal analog output', '通用模拟输出', 2, 0, -32768, 32767, **s0),
        num('S', 13, 'PID command', 'PID指令', 2, 0, -32768, 32767, **s0),
        num('S', 14, 'Alarm reset command', '报警复位指令', 1, 0, 0, 1, **s0),
    ]
