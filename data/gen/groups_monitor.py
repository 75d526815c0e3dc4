"""Monitors: communication monitors (M), keypad and maintenance monitors (W), the alarm history (X) and
the details of earlier alarms (Z). All are read-only."""

from codes import mon

STATUS_HELP_EN = ('Bit 0: running forward\nBit 1: running reverse\nBit 2: DC braking\nBit 3: inverter output on\n'
                  'Bit 4: torque limiting\nBit 5: voltage limiting\nBit 6: current limiting\nBit 7: accelerating\n'
                  'Bit 8: decelerating\nBit 9: alarm\nBit 10: communication active\nBit 11: undervoltage\n'
                  'Bit 12: writing data\nBit 15: busy')
STATUS_HELP_CN = ('位0：正转运行中\n位1：反转运行中\n位2：直流制动中\n位3：变频器输出中\n位4：转矩限制中\n位5：电压限制中\n'
                  '位6：电流限制中\n位7：加速中\n位8：减速中\n位9：报警中\n位10：通信有效\n位11：欠电压\n位12：数据写入中\n'
                  '位15：忙')

ALARM_HELP_EN = 'Shows the code of the alarm (0: no alarm). The inverter keeps the last four alarms.'
ALARM_HELP_CN = '显示报警代码（0：无报警）。变频器保存最近4次报警。'


def _at_alarm(letter, base, when_en, when_cn, cat='EE'):
    """The operating data that the inverter keeps for one alarm of its history."""
    items = [
        (0, 'Output frequency', '输出频率', 5, 'Hz'),
        (1, 'Output current', '输出电流', 19, 'A'),
        (2, 'Output voltage', '输出电压', 1, 'V'),
        (3, 'Torque', '转矩', 2, '%'),
        (4, 'Reference frequency', '设定频率', 5, 'Hz'),
        (5, 'Running status', '运行状态', 14, '-'),
        (6, 'Cumulative run time', '累计运行时间', 1, 'h'),
        (7, 'Number of startups', '启动次数', 1, '-'),
        (8, 'DC link bus voltage', '直流母线电压', 1, 'V'),
        (9, 'Internal air temperature', '内部温度', 2, 'deg C'),
        (10, 'Heat sink temperature', '散热片温度', 2, 'deg C'),
        (11, 'Control circuit terminals (input)', '控制电路端子（输入）', 14, '-'),
        (12, 'Control circuit terminals (output)', '控制电路端子（输出）', 14, '-'),
        (13, 'Communication control signal (input)', '通信控制信号（输入）', 14, '-'),
        (14, 'Communication control signal (output)', '通信控制信号（输出）', 14, '-'),
        (15, 'Detailed alarm code', '报警详细代码', 14, '-'),
    ]
    out = []
    for k, en, cn, attr, unit in items:
        lo, hi = (0, 65535)
        if attr == 2:
            lo, hi = -300, 300
        if attr in (5, 19):
            hi = 655.35
        out.append(mon(letter, base + k, f'{en} at {when_en}', f'{when_cn}{cn}', attr, unit, lo, hi, cat=cat))
    return out


def group_m(s):
    codes = [
        mon('M', 1, 'Final frequency command (per unit)', '最终频率指令（标幺值）', 2, '-', -32768, 32767),
        mon('M', 2, 'Final torque command', '最终转矩指令', 2, '%', -300, 300),
        mon('M', 3, 'Final torque current command', '最终转矩电流指令', 2, '%', -300, 300),
        mon('M', 4, 'Final flux command', '最终磁通指令', 2, '%', -300, 300),
        mon('M', 5, 'Final frequency command', '最终频率指令', 5, 'Hz', 0, 655.35),
        mon('M', 6, 'Output frequency (per unit)', '输出频率（标幺值）', 2, '-', -32768, 32767),
        mon('M', 7, 'Torque real value', '转矩实际值', 2, '%', -300, 300),
        mon('M', 8, 'Torque current', '转矩电流', 2, '%', -300, 300),
        mon('M', 9, 'Output frequency', '输出频率', 5, 'Hz', 0, 655.35),
        mon('M', 10, 'Input power', '输入功率', 3, '%', 0, 400),
        mon('M', 11, 'Output current (effective value)', '输出电流（有效值）', 3, '%', 0, 400),
        mon('M', 12, 'Output voltage (effective value)', '输出电压（有效值）', 3, 'V', 0, 1000),
        mon('M', 13, 'Operation command (final)', '运行指令（最终）', 14, cat='DDX'),
        mon('M', 14, 'Operation status', '运行状态', 14, help_en=STATUS_HELP_EN, help_cn=STATUS_HELP_CN),
        mon('M', 15, 'Output terminals', '输出端子', 14, cat='DDY',
            help_en='Bit 0..4: terminals Y1 to Y5\nBit 8: relay 30A/B/C', help_cn='位0～4：Y1～Y5端子\n位8：继电器30A/B/C'),
        mon('M', 16, 'Latest alarm', '最近报警', 1, help_en=ALARM_HELP_EN, help_cn=ALARM_HELP_CN, cat='EE'),
        mon('M', 17, 'Last alarm', '上次报警', 1, help_en=ALARM_HELP_EN, help_cn=ALARM_HELP_CN, cat='EE'),
        mon('M', 18, 'Second last alarm', '上上次报警', 1, help_en=ALARM_HELP_EN, help_cn=ALARM_HELP_CN, cat='EE'),
        mon('M', 19, 'Third last alarm', '上上上次报警', 1, help_en=ALARM_HELP_EN, help_cn=ALARM_HELP_CN, cat='EE'),
        mon('M', 20, 'Cumulative run time', '累计运行时间', 1, 'h'),
        mon('M', 21, 'DC link bus voltage', '直流母线电压', 1, 'V', 0, 1000),
        mon('M', 22, 'Motor temperature', '电机温度', 2, 'deg C', -40, 250),
        mon('M', 23, 'Type code', '机型代码', 14,
            help_en='Bits 12..15: series\nBits 8..11: sub-type\nBits 4..7: region\nBits 0..3: voltage class',
            help_cn='位12～15：系列\n位8～11：子类型\n位4～7：地区\n位0～3：电压等级'),
        mon('M', 24, 'Capacity code', '容量代码', 28, '-', 0, 38),
        mon('M', 25, 'Inverter ROM version', '变频器ROM版本', 14),
        mon('M', 26, 'Transmission error code', '通信错误代码', 1),
        mon('M', 27, 'Frequency command at alarm (per unit)', '报警时频率指令（标幺值）', 2, '-', -32768, 32767, cat='EE'),
        mon('M', 28, 'Torque command at alarm', '报警时转矩指令', 2, '%', -300, 300, cat='EE'),
        mon('M', 29, 'Torque current command at alarm', '报警时转矩电流指令', 2, '%', -300, 300, cat='EE'),
        mon('M', 31, 'Output frequency at alarm', '报警时输出频率', 5, 'Hz', 0, 655.35, cat='EE'),
        mon('M', 32, 'Input power at alarm', '报警时输入功率', 3, '%', 0, 400, cat='EE'),
        mon('M', 33, 'Output current at alarm', '报警时输出电流', 3, '%', 0, 400, cat='EE'),
        mon('M', 34, 'Output voltage at alarm', '报警时输出电压', 3, 'V', 0, 1000, cat='EE'),
        mon('M', 35, 'Operation command at alarm', '报警时运行指令', 14, cat='EE'),
        mon('M', 36, 'Operation status at alarm', '报警时运行状态', 14, cat='EE'),
        mon('M', 37, 'Output terminals at alarm', '报警时输出端子', 14, cat='EE'),
        mon('M', 38, 'Cumulative run time at alarm', '报警时累计运行时间', 1, 'h', cat='EE'),
        mon('M', 39, 'DC link bus voltage at alarm', '报警时直流母线电压', 1, 'V', 0, 1000, cat='EE'),
        mon('M', 40, 'Internal air temperature at alarm', '报警时内部温度', 2, 'deg C', -40, 150, cat='EE'),
        mon('M', 41, 'Heat sink temperature at alarm', '报警时散热片温度', 2, 'deg C', -40, 150, cat='EE'),
        mon('M', 42, 'Main circuit capacitor life', '主电路电容寿命', 3, '%', 0, 100),
        mon('M', 43, 'Printed circuit board capacitor life', '印刷电路板电容寿命', 1, 'h'),
        mon('M', 44, 'Cooling fan life', '冷却风扇寿命', 1, 'h'),
        mon('M', 45, 'PID feedback value', 'PID反馈值', 2, '-', -32768, 32767),
        mon('M', 46, 'Analog input (terminal 12)', '模拟输入（12端子）', 2, '-', -32768, 32767, cat='DDAI'),
        mon('M', 47, 'Analog input (terminal C1)', '模拟输入（C1端子）', 2, '-', -32768, 32767, cat='DDAI'),
        mon('M', 48, 'Analog input (terminal V2)', '模拟输入（V2端子）', 2, '-', -32768, 32767, cat='DDAI'),
        mon('M', 49, 'Analog output (terminal FM)', '模拟输出（FM端子）', 2, '-', -32768, 32767, cat='DDAO'),
        mon('M', 50, 'Analog output (option AO1)', '模拟输出（选件AO1）', 2, '-', -32768, 32767, cat='DDAO'),
        mon('M', 51, 'PID command', 'PID指令', 2, '-', -32768, 32767),
        mon('M', 52, 'PID output', 'PID输出', 2, '-', -32768, 32767),
        mon('M', 53, 'Input terminals', '输入端子', 14, cat='DDX',
            help_en='Bit 0: FWD\nBit 1: REV\nBit 2..10: terminals X1 to X9', help_cn='位0：FWD\n位1：REV\n位2～10：X1～X9端子'),
        mon('M', 54, 'Input terminals of the digital input option', '数字输入选件端子', 14, cat='DDX'),
        mon('M', 55, 'Load factor', '负载率', 2, '%', -300, 300),
        mon('M', 56, 'Motor speed', '电机转速', 1, 'r/min'),
        mon('M', 57, 'Load shaft speed', '负载转速', 1, 'r/min'),
        mon('M', 58, 'Input watt-hour', '输入电量', 1, 'kWh'),
        mon('M', 59, 'Detected speed (per unit)', '检测速度（标幺值）', 2, '-', -32768, 32767),
        mon('M', 61, 'Heat sink temperature', '散热片温度', 2, 'deg C', -40, 150),
        mon('M', 62, 'Internal air temperature', '内部温度', 2, 'deg C', -40, 150),
        mon('M', 63, 'Running status 2', '运行状态2', 14),
        mon('M', 64, 'Output terminals of the relay option', '继电器选件输出端子', 14, cat='DDY'),
        mon('M', 65, 'Current position (upper word)', '当前位置（高位字）', 14),
        mon('M', 66, 'Current position (lower word)', '当前位置（低位字）', 14),
        mon('M', 67, 'Remaining time of timer operation', '定时运行剩余时间', 1, 's'),
        mon('M', 68, 'Number of startups', '启动次数', 1),
        mon('M', 69, 'Motor output', '电机输出', 24, 'kW', 0, 1000),
        mon('M', 70, 'Input power', '输入功率', 24, 'kW', 0, 1000),
        mon('M', 71, 'Alarm sub-code of the latest alarm', '最近报警子代码', 1, cat='EE'),
        mon('M', 72, 'Number of alarms', '报警个数', 1, cat='EE'),
        mon('M', 73, 'Current alarm 1', '当前报警1', 1, cat='EE'),
        mon('M', 74, 'Current alarm 2', '当前报警2', 1, cat='EE'),
        mon('M', 75, 'Current alarm 3', '当前报警3', 1, cat='EE'),
    ]
    if s.lift:
        codes += [
            mon('M', 80, 'Car speed', '轿厢速度', 5, 'm/min', 0, 655.35),
            mon('M', 81, 'Magnetic pole position', '磁极位置', 3, 'deg', 0, 359.9),
            mon('M', 82, 'Brake status', '抱闸状态', 14, cat='DDY'),
        ]
    return codes


def group_w(s):
    codes = [
        mon('W', 1, 'Operation status', '运行状态', 14, help_en=STATUS_HELP_EN, help_cn=STATUS_HELP_CN),
        mon('W', 2, 'Frequency command', '频率指令', 5, 'Hz', 0, 655.35),
        mon('W', 3, 'Output frequency before slip compensation', '输出频率（滑差补偿前）', 5, 'Hz', 0, 655.35),
        mon('W', 4, 'Output frequency after slip compensation', '输出频率（滑差补偿后）', 5, 'Hz', 0, 655.35),
        mon('W', 5, 'Output current', '输出电流', 19, 'A', 0, 655.35),
        mon('W', 6, 'Output voltage', '输出电压', 3, 'V', 0, 1000),
        mon('W', 7, 'Calculated torque', '计算转矩', 2, '%', -300, 300),
        mon('W', 8, 'Motor speed', '电机转速', 1, 'r/min'),
        mon('W', 9, 'Load shaft speed', '负载转速', 1, 'r/min'),
        mon('W', 10, 'Line speed', '线速度', 1, 'm/min'),
        mon('W', 11, 'PID process command', 'PID过程指令', 4, '%', -300, 300),
        mon('W', 12, 'PID feedback value', 'PID反馈值', 4, '%', -300, 300),
        mon('W', 13, 'Torque limit value A', '转矩限制值A', 2, '%', -300, 300),
        mon('W', 14, 'Torque limit value B', '转矩限制值B', 2, '%', -300, 300),
        mon('W', 15, 'Ratio value', '比率值', 5, '%', 0, 200),
        mon('W', 16, 'Speed set value', '速度设定值', 1, 'r/min'),
        mon('W', 21, 'Input power', '输入功率', 24, 'kW', 0, 1000),
        mon('W', 22, 'Motor output', '电机输出', 24, 'kW', 0, 1000),
        mon('W', 23, 'Load factor', '负载率', 2, '%', -300, 300),
        mon('W', 24, 'Torque current', '转矩电流', 2, '%', -300, 300),
        mon('W', 25, 'Input watt-hour', '输入电量', 1, 'kWh'),
        mon('W', 27, 'Remaining time of timer operation', '定时运行剩余时间', 1, 's'),
        mon('W', 28, 'Run command source', '运行指令来源', 1),
        mon('W', 29, 'Frequency and PID command source', '频率与PID指令来源', 1),
        mon('W', 32, 'PID output', 'PID输出', 4, '%', -300, 300),
        mon('W', 33, 'Analog input monitor', '模拟输入监视', 4, '%', -300, 300, cat='DDAI'),
        mon('W', 40, 'Control circuit terminals (input)', '控制电路端子（输入）', 14, cat='DDX'),
        mon('W', 41, 'Control circuit terminals (output)', '控制电路端子（输出）', 14, cat='DDY'),
        mon('W', 42, 'Communication control signal (input)', '通信控制信号（输入）', 14, cat='DDX'),
        mon('W', 43, 'Communication control signal (output)', '通信控制信号（输出）', 14, cat='DDY'),
        mon('W', 44, 'Terminal 12 input voltage', '12端子输入电压', 4, 'V', -12, 12, cat='DDAI'),
        mon('W', 45, 'Terminal C1 input current', 'C1端子输入电流', 3, 'mA', 0, 30, cat='DDAI'),
        mon('W', 46, 'Terminal FM output voltage', 'FM端子输出电压', 3, 'V', 0, 12, cat='DDAO'),
        mon('W', 47, 'Terminal FM output pulse rate', 'FM端子输出脉冲频率', 1, 'p/s', cat='DDAO'),
        mon('W', 48, 'Terminal V2 input voltage', 'V2端子输入电压', 4, 'V', -12, 12, cat='DDAI'),
        mon('W', 49, 'Terminal C1 input voltage', 'C1端子输入电压', 3, 'V', 0, 12, cat='DDAI'),
        mon('W', 50, 'Terminal FM2 output current', 'FM2端子输出电流', 3, 'mA', 0, 30, cat='DDAO'),
        mon('W', 61, 'Input watt-hour (data)', '输入电量（数据）', 1, '-'),
        mon('W', 65, 'Number of startups', '启动次数', 1),
        mon('W', 67, 'Cumulative run time', '累计运行时间', 1, 'h'),
        mon('W', 68, 'DC link bus voltage', '直流母线电压', 1, 'V', 0, 1000),
        mon('W', 70, 'Maximum heat sink temperature', '散热片最高温度', 2, 'deg C', -40, 150),
        mon('W', 71, 'Maximum effective output current', '最大有效输出电流', 19, 'A', 0, 655.35),
        mon('W', 72, 'Main circuit capacitor capacitance', '主电路电容容量', 3, '%', 0, 100),
        mon('W', 73, 'Cumulative run time of capacitors on printed circuit boards', '印刷电路板电容累计运行时间', 1, 'h'),
        mon('W', 74, 'Cumulative run time of cooling fan', '冷却风扇累计运行时间', 1, 'h'),
        mon('W', 76, 'Cumulative motor run time', '电机累计运行时间', 1, 'h'),
        mon('W', 77, 'Remaining time before the next maintenance', '距离下次维护的剩余时间', 1, 'h'),
        mon('W', 78, 'Remaining startups before the next maintenance', '距离下次维护的剩余启动次数', 1),
        mon('W', 80, 'Number of RS-485 errors (port 1)', 'RS-485通信错误次数（通信1）', 1),
        mon('W', 81, 'Content of the RS-485 error (port 1)', 'RS-485通信错误内容（通信1）', 1),
        mon('W', 82, 'Number of option errors', '选件通信错误次数', 1),
        mon('W', 83, 'Inverter ROM version', '变频器ROM版本', 14),
        mon('W', 84, 'Keypad ROM version', '键盘ROM版本', 14),
        mon('W', 85, 'Number of RS-485 errors (port 2)', 'RS-485通信错误次数（通信2）', 1),
        mon('W', 86, 'Content of the RS-485 error (port 2)', 'RS-485通信错误内容（通信2）', 1),
        mon('W', 87, 'Data compatibility code', '数据兼容代码', 14,
            help_en='Shows the code of the function-code table that the inverter holds. A parameter file and a '
                    'drive fit each other when their codes agree.',
            help_cn='显示变频器所持功能代码表的代码。参数文件与变频器的代码一致时二者兼容。').but(ro=0, visible=0, access=1),
        mon('W', 88, 'Option ROM version', '选件ROM版本', 14),
        mon('W', 89, 'Fieldbus option status', '现场总线选件状态', 14),
    ]
    return codes


def group_x(s):
    codes = [
        mon('X', 0, 'Alarm history (latest)', '报警履历（最近）', 14, cat='EE',
            help_en='High byte: number of times the alarm occurred in a row\nLow byte: alarm code',
            help_cn='高字节：连续发生次数\n低字节：报警代码'),
        mon('X', 1, 'Multiple alarm 1 (latest)', '多重报警1（最近）', 14, cat='EE'),
        mon('X', 2, 'Multiple alarm 2 (latest)', '多重报警2（最近）', 14, cat='EE'),
        mon('X', 3, 'Sub-code (latest)', '子代码（最近）', 1, cat='EE'),
        mon('X', 5, 'Alarm history (last)', '报警履历（上次）', 14, cat='EE'),
        mon('X', 6, 'Multiple alarm 1 (last)', '多重报警1（上次）', 14, cat='EE'),
        mon('X', 7, 'Multiple alarm 2 (last)', '多重报警2（上次）', 14, cat='EE'),
        mon('X', 8, 'Sub-code (last)', '子代码（上次）', 1, cat='EE'),
        mon('X', 10, 'Alarm history (second last)', '报警履历（上上次）', 14, cat='EE'),
        mon('X', 11, 'Multiple alarm 1 (second last)', '多重报警1（上上次）', 14, cat='EE'),
        mon('X', 12, 'Multiple alarm 2 (second last)', '多重报警2（上上次）', 14, cat='EE'),
        mon('X', 13, 'Sub-code (second last)', '子代码（上上次）', 1, cat='EE'),
        mon('X', 15, 'Alarm history (third last)', '报警履历（上上上次）', 14, cat='EE'),
        mon('X', 16, 'Multiple alarm 1 (third last)', '多重报警1（上上上次）', 14, cat='EE'),
        mon('X', 17, 'Multiple alarm 2 (third last)', '多重报警2（上上上次）', 14, cat='EE'),
        mon('X', 18, 'Sub-code (third last)', '子代码（上上上次）', 1, cat='EE'),
    ]
    codes += _at_alarm('X', 20, 'the latest alarm', '最近报警时的')
    codes += _at_alarm('X', 60, 'the last alarm', '上次报警时的')
    return codes


def group_z(s):
    return _at_alarm('Z', 0, 'the second last alarm', '上上次报警时的') + _at_alarm('Z', 50, 'the third last alarm',
                                                                                  '上上上次报警时的')
