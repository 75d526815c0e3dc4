"""The model series that ship a function-code table, and what sets them apart."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Series:
    name: str           # table file base name
    kinds: tuple        # model kinds served by the table
    nibble: int         # series number in bits 12..15 of the type word (u96, M23)
    capacity: int       # default capacity index (u98): 5 is 1.5 kW, 9 is 7.5 kW, 13 is 22 kW
    inputs: int         # digital input terminals X1..Xn
    outputs: int        # transistor outputs Y1..Yn
    motors: int         # motors with their own settings: 1 (P), 2 (A), 3 (b)
    logic_steps: int    # steps of the customizable logic (0: none)
    options: bool       # option card settings (o)
    speed_control: bool  # vector control with encoder feedback (d)
    pid: bool           # process control (J)
    lift: bool          # lift application: speeds in C21's unit and the L group
    alarm_details: bool  # alarm details of the earlier alarms (Z)
    maker_internal: bool  # internal adjustment codes (i)
    description_en: str = ''
    description_cn: str = ''
    extra: dict = field(default_factory=dict)

    @property
    def type_word(self):
        # series, sub-type 0, region 3 (China), voltage class 4 (400 V)
        return (self.nibble << 12) | 0x0034


SERIES = [
    Series('K4100', (0,), 5, 5, inputs=5, outputs=2, motors=1, logic_steps=0, options=False,
           speed_control=False, pid=True, lift=False, alarm_details=False, maker_internal=False,
           description_en='compact general-purpose inverter', description_cn='紧凑型通用变频器'),
    Series('K4300', (1,), 11, 9, inputs=7, outputs=3, motors=2, logic_steps=10, options=True,
           speed_control=False, pid=True, lift=False, alarm_details=True, maker_internal=False,
           description_en='general-purpose inverter', description_cn='通用变频器'),
    Series('K4200', (2,), 4, 9, inputs=7, outputs=3, motors=1, logic_steps=10, options=True,
           speed_control=False, pid=True, lift=False, alarm_details=True, maker_internal=False,
           description_en='fan and pump inverter', description_cn='风机水泵专用变频器'),
    Series('K4500', (3,), 2, 9, inputs=9, outputs=5, motors=3, logic_steps=14, options=True,
           speed_control=True, pid=True, lift=False, alarm_details=True, maker_internal=True,
           description_en='high-performance vector inverter', description_cn='高性能矢量变频器'),
    Series('K4400', (4,), 14, 9, inputs=8, outputs=4, motors=1, logic_steps=0, options=True,
           speed_control=True, pid=False, lift=True, alarm_details=True, maker_internal=False,
           description_en='lift inverter', description_cn='电梯专用变频器'),
    Series('K6100', (5,), 7, 13, inputs=8, outputs=4, motors=2, logic_steps=10, options=True,
           speed_control=True, pid=True, lift=False, alarm_details=True, maker_internal=True,
           description_en='heavy-duty vector inverter', description_cn='重载矢量变频器'),
    Series('K6300', (6, 21), 9, 13, inputs=9, outputs=5, motors=2, logic_steps=0, options=True,
           speed_control=True, pid=True, lift=False, alarm_details=True, maker_internal=True,
           description_en='system drive', description_cn='系统传动变频器'),
]
