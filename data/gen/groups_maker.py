"""The maker's codes: model data (q, u, n, K) and internal adjustments (i). Most are hidden; u96, u97, u98
and n03 decide how the other codes of a set are read."""

from codes import SCOPE_NEVER, bits, hidden, mon, num, sel


def group_q(s):
    codes = [hidden(num('q', k, f'Factory adjustment {k}', f'出厂调整{k}', 1, 0, 0, 65535)) for k in range(1, 9)]
    codes.append(sel('q', 50, 'Product variant', '产品派生型号',
                     [(0, 'Standard', '标准型'), (1, 'Variant C', 'C型'), (2, 'Variant with extended capacity list',
                                                                         '扩展容量型'), (3, 'Variant E', 'E型')], 0,
                     help_en='Selects the variant of the series. Variant C changes the model code; the extended '
                             'capacity list shifts the capacity codes by one.',
                     help_cn='选择系列的派生型号。C型会改变机型代码；扩展容量型的容量代码偏移一位。',
                     visible=0, access=1, ro=1, scope=SCOPE_NEVER))
    return codes


def group_i(s):
    return [hidden(num('i', k, f'Internal adjustment {k}', f'内部调整{k}', 2, 0, -32768, 32767), access=2)
            for k in range(1, 21)]


def group_u(s):
    codes = [hidden(num('u', k, f'Manufacturing data {k}', f'制造数据{k}', 1, 0, 0, 65535), access=2)
             for k in range(1, 11)]
    codes += [
        bits('u', 96, 'Inverter type', '变频器类型', s.type_word,
             help_en='Bits 12..15: series\nBits 8..11: sub-type\nBits 4..7: region\nBits 0..3: voltage class '
                     '(3: 200 V class; 4: 400 V class)',
             help_cn='位12～15：系列\n位8～11：子类型\n位4～7：地区\n位0～3：电压等级（3：200 V级；4：400 V级）',
             visible=0, scope=SCOPE_NEVER, stop=1),
        sel('u', 97, 'Initial value set', '初始值组',
            [(0, 'Set 0 (Japan)', '第0组（日本）'), (1, 'Set 1 (Asia)', '第1组（亚洲）'), (2, 'Set 2 (China)', '第2组（中国）'),
             (3, 'Set 3 (Europe)', '第3组（欧洲）'), (4, 'Set 4 (USA; capacities in HP)', '第4组（美国；容量以HP表示）'),
             (5, 'Set 5 (Taiwan)', '第5组（台湾）')], 2,
            help_en='Selects the set of defaults that the inverter and this set use. A change puts every code back '
                    'to the default of the new set.',
            help_cn='选择变频器及本参数组使用的初始值组。更改后所有代码恢复为新组的初始值。',
            scope=SCOPE_NEVER, stop=1),
        num('u', 98, 'Capacity code', '容量代码', 28, s.capacity, 0, 38,
            help_en='Capacity of the inverter as an index into the list of rated capacities (9: 7.5 kW).',
            help_cn='以额定容量表序号表示的变频器容量（9：7.5 kW）。',
            visible=0, scope=SCOPE_NEVER, stop=1),
        sel('u', 99, 'Initialization of the model data', '机型数据初始化',
            [(0, 'Disable', '无效'), (1, 'Initialize the model data', '初始化机型数据'),
             (2, 'Initialize the model data and the capacity data', '初始化机型与容量数据')], 0,
            visible=0, access=1, scope=SCOPE_NEVER, stop=1),
    ]
    return codes


def group_n(s):
    codes = [
        sel('n', 0, 'Initialization of the link data', '通信数据初始化',
            [(0, 'Disable', '无效'), (1, 'Initialize the link settings', '初始化通信设定'),
             (2, 'Initialize the link settings and the monitors', '初始化通信设定与监视项目')], 0,
            visible=0, access=1, scope=SCOPE_NEVER, stop=1),
        hidden(num('n', 1, 'Frequency resolution of the link', '通信频率分辨率', 1, 1, 0, 3)),
        hidden(num('n', 2, 'Speed resolution of the link', '通信速度分辨率', 1, 1, 0, 3)),
    ]
    if s.lift:
        codes.append(num('n', 3, 'Maximum speed (speed scale)', '最高速度（速度基准）', 37, 1500.0, 150.0, 3600.0, 'r/min',
                         help_en='Maximum speed of the motor in the unit of C21. It decides the resolution of every '
                                 'speed setting.',
                         help_cn='以C21单位表示的电机最高速度，决定各速度设定的分辨率。',
                         visible=0, access=1, stop=1))
    else:
        codes.append(num('n', 3, 'Maximum frequency (frequency scale)', '最高频率（频率基准）', 3, 50.0, 25.0, 1500.0, 'Hz',
                         help_en='Frequency scale of the inverter. Above 600 Hz the frequency settings have a '
                                 'resolution of 0.1 Hz; up to 600 Hz of 0.01 Hz.',
                         help_cn='变频器的频率基准。高于600 Hz时各频率设定的分辨率为0.1 Hz，600 Hz以下为0.01 Hz。',
                         visible=0, access=1, stop=1))
    codes += [hidden(num('n', k, f'Link adjustment {k}', f'通信调整{k}', 1, 0, 0, 65535)) for k in range(4, 9)]
    return codes


def group_k(s):
    codes = [
        hidden(num('K', 1, 'Keypad type', '键盘类型', 1, 0, 0, 3)),
        hidden(num('K', 2, 'Keypad display mode', '键盘显示模式', 1, 0, 0, 3)),
    ]
    if s.lift:
        codes += [
            hidden(num('K', 21, 'Rated speed for torque calculation', '转矩计算额定速度', 37, 1450.0, 0.0, 3600.0, 'r/min')),
            hidden(num('K', 23, 'Brake check speed', '抱闸检查速度', 37, 30.0, 0.0, 3600.0, 'r/min')),
        ]
    else:
        codes += [
            hidden(num('K', 21, 'Rated speed for torque calculation', '转矩计算额定速度', 1, 1450, 0, 60000, 'r/min')),
            hidden(num('K', 23, 'Brake check speed', '抱闸检查速度', 1, 30, 0, 60000, 'r/min')),
        ]
    codes += [
        mon('K', 50, 'Sub-series code', '子系列代码', 1, '-', 0, 3,
            help_en='0: standard\n1: variant C\n2: standard (extended capacity list)\n3: standard',
            help_cn='0：标准\n1：C型\n2：标准（扩展容量）\n3：标准').but(visible=0, access=1, scope=SCOPE_NEVER),
        hidden(sel('K', 54, 'Link adapter mode', '通信适配器模式',
                   [(0, 'Normal link', '普通通信'), (1, 'Copy adapter', '复制适配器'),
                    (2, 'Copy adapter with model check', '复制适配器（带机型检查）')], 0)).but(scope=SCOPE_NEVER),
        hidden(num('K', 60, 'Keypad backlight time', '键盘背光时间', 1, 5, 0, 30, 'min')),
    ]
    return codes
