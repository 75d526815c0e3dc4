#!/usr/bin/env python3
"""Writes the shipped capacity table files into data/files/: CAPA_STD.CSV for every model series but the
fan and pump series K4200 (model kind 2), CAPA_FP.CSV for K4200. TevraINV.ini [InverterType] CapaFile0 and
CapaFile1 name them.

    python3 data/gen/make_capacity.py            # write the files
    python3 data/gen/make_capacity.py --check    # fail when a shipped file differs from what it would write

A file is ASCII text with CR LF line ends:
    line 1   a title
    then one block per voltage class, class 1 of the type word (u96 bits 0..3) first:
    header   voltage text,number of code lines,lowest capacity index,highest capacity index,0,
             the capacity texts of indexes 0 .. highest
    lines    line number,code name,unit mark,lower limit,upper limit,default for capacity index 0,
             default for index 1, ... up to the highest index
The unit mark "V" marks a voltage code (loaded only when the voltage class changes), "%" limits in percent
of the default (their whole parts are taken), "-" absolute limits. Capacity indexes below the lowest one
repeat the lowest one's defaults; they are never loaded, since the library refuses such a capacity.

Currents use percent limits: the smallest current of a block (1.5 A) still keeps its default within the
whole-number limits, and the largest limit fits the transfer word of attribute 19 at every capacity.
"""

import argparse
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / 'files'

# Kilowatt capacity texts by capacity index (u98).
CAPACITIES = ['0.06', '0.1', '0.2', '0.4', '0.75', '1.5', '2.2', '3.7', '5.5', '7.5', '11', '15', '18.5', '22',
              '30', '37', '45', '55', '75', '90', '110', '132', '160', '200', '220', '250', '280', '315', '355',
              '400', '450', '500', '560', '630', '650', '700', '750', '800', '850']

# Rated motor current by capacity index, for 200 V and 400 V motors (None: no such motor).
CURRENT_200V = [None, 0.8, 1.5, 3.0, 5.0, 8.0, 11.0, 17.0, 25.0, 33.0, 47.0, 60.0, 74.0, 88.0, 115.0, 145.0,
                180.0, 215.0, 283.0, 346.0]
CURRENT_400V = [None, None, None, 1.5, 2.5, 3.7, 5.5, 9.0, 13.0, 18.0, 24.0, 30.0, 39.0, 45.0, 60.0, 75.0, 91.0,
                112.0, 150.0, 176.0, 210.0, 253.0, 304.0, 377.0, 415.0, 468.0, 520.0, 585.0, 650.0, 740.0, 840.0,
                960.0, 1040.0, 1170.0, 1210.0, 1300.0, 1390.0, 1480.0, 1570.0]


class Block:
    def __init__(self, text, lowest, highest, volts):
        self.text = text
        self.lowest = lowest
        self.highest = highest
        self.volts = volts  # 200 or 400: the motor voltage of the class

    def current(self, i):
        return (CURRENT_200V if self.volts == 200 else CURRENT_400V)[i]


# Voltage classes 1..4: single-phase 100 V and 200 V (both feed 200 V motors), three-phase 200 V and 400 V.
BLOCKS = [Block('1PH 100V', 2, 4, 200), Block('1PH 200V', 2, 6, 200), Block('3PH 200V', 2, 19, 200),
          Block('3PH 400V', 3, 38, 400)]


def kw(i):
    return float(CAPACITIES[i])


def by_size(i, steps):
    """The value of the first (largest kW, value) step whose kW the capacity does not exceed."""
    for limit, value in steps:
        if kw(i) <= limit:
            return value
    return steps[-1][1]


def amps(i, v):
    # Attribute 19 keeps two decimals up to capacity index 13, one above.
    return f'{v:.2f}' if i <= 13 else f'{v:.1f}'


class Line:
    def __init__(self, name, mark, lower, upper, default):
        self.name = name
        self.mark = mark
        self.lower = lower
        self.upper = upper
        self.default = default  # function (block, capacity index) -> text


# The capacity-dependent settings of a motor by role: default of (block, capacity index), unit mark, limits.
MOTOR_ROLES = {
    'boost': ('-', '0.0', '20.0',
              lambda b, i: by_size(i, [(0.75, 6.5), (3.7, 5.0), (7.5, 4.0), (22, 3.0), (90, 2.0), (999, 1.0)])),
    'thermal': ('%', '20', '135', lambda b, i: b.current(i)),
    'constant': ('-', '0.5', '75.0', lambda b, i: '5.0' if kw(i) <= 22 else '10.0'),
    'dcbrake': ('-', '0', '100', lambda b, i: '0'),
    'poles': ('-', '2', '22', lambda b, i: '4'),
    'capacity': ('-', '0.01', '1000.00', lambda b, i: f'{kw(i):.2f}'),
    'current': ('%', '0', '200', lambda b, i: b.current(i)),
    'noload': ('%', '0', '200', lambda b, i: b.current(i) * 0.4),
    'r1': ('-', '0.00', '50.00', lambda b, i: f'{by_size(i, [(0.75, 10.0), (3.7, 6.0), (22, 4.0), (90, 2.5), (999, 1.5)]):.2f}'),
    'x': ('-', '0.00', '50.00', lambda b, i: f'{by_size(i, [(3.7, 8.0), (22, 10.0), (90, 12.0), (999, 15.0)]):.2f}'),
    'slip': ('-', '0.00', '15.00', lambda b, i: f'{by_size(i, [(0.75, 3.0), (3.7, 2.0), (22, 1.5), (90, 1.0), (999, 0.6)]):.2f}'),
    'iron1': ('-', '0.00', '20.00', lambda b, i: '3.00' if kw(i) <= 22 else '2.00'),
    'iron2': ('-', '0.00', '20.00', lambda b, i: '0.00'),
    'iron3': ('-', '0.00', '20.00', lambda b, i: '0.00'),
    'saturation': ('-', '0.0', '300.0', lambda b, i: '90.0'),
}
CURRENT_ROLES = ('thermal', 'current', 'noload')

# Motor 1 is spread over the F group (boost, thermal protection, DC braking) and the P group (the motor);
# motors 2 and 3 keep all of theirs in A and b.
MOTOR1 = {'boost': 'F09', 'thermal': 'F11', 'constant': 'F12', 'dcbrake': 'F21', 'poles': 'P01',
          'capacity': 'P02', 'current': 'P03', 'noload': 'P06', 'r1': 'P07', 'x': 'P08', 'slip': 'P12',
          'iron1': 'P13', 'iron2': 'P14', 'iron3': 'P15', 'saturation': 'P16'}
MOTOR23_NUMBERS = {'boost': 5, 'thermal': 7, 'constant': 8, 'dcbrake': 10, 'poles': 15, 'capacity': 16,
                   'current': 17, 'noload': 20, 'r1': 21, 'x': 22, 'slip': 26, 'iron1': 27, 'iron2': 28,
                   'iron3': 29, 'saturation': 30}


def motor_lines(names, fan_pump):
    lines = []
    for role, name in names.items():
        mark, lower, upper, default = MOTOR_ROLES[role]
        if role in CURRENT_ROLES:
            value = (lambda d: lambda b, i: amps(i, d(b, i)))(default)
        elif role == 'boost':
            # Fans and pumps need about half the boost of a constant-torque load.
            value = (lambda d: lambda b, i: f'{d(b, i) / (2 if fan_pump else 1):.1f}')(default)
        else:
            value = default
        lines.append(Line(name, mark, lower, upper, value))
    return lines


def voltage_lines(motors):
    def rated(b, i):
        return '220' if b.volts == 200 else '380'

    lines = [Line('F05', 'V', None, None, rated), Line('F06', 'V', None, None, rated)]
    for letter in 'Ab'[:motors - 1]:
        lines += [Line(f'{letter}03', 'V', None, None, rated), Line(f'{letter}04', 'V', None, None, rated)]
    lines += [
        Line('H15', 'V', None, None, lambda b, i: '235' if b.volts == 200 else '470'),
        Line('H51', 'V', None, None, lambda b, i: '0'),
        Line('H53', 'V', None, None, lambda b, i: '0'),
    ]
    return lines


def voltage_limits(line, block):
    if line.name == 'H15':
        return ('200', '300') if block.volts == 200 else ('400', '600')
    if line.name in ('H51', 'H53'):
        return ('0', '240') if block.volts == 200 else ('0', '500')
    return ('80', '240') if block.volts == 200 else ('160', '500')


def capacity_lines(fan_pump):
    accel = ('20.00', '30.00') if fan_pump else ('6.00', '20.00')
    more = ('20.00', '30.00') if fan_pump else ('10.00', '20.00')
    lines = [
        Line('F07', '-', '0.00', '3600.00', lambda b, i: accel[0] if kw(i) <= 22 else accel[1]),
        Line('F08', '-', '0.00', '3600.00', lambda b, i: accel[0] if kw(i) <= 22 else accel[1]),
    ]
    for n in range(10, 16):
        lines.append(Line(f'E{n}', '-', '0.00', '3600.00', lambda b, i: more[0] if kw(i) <= 22 else more[1]))
    lines.append(Line('F26', '-', '1', '16', lambda b, i: '15' if kw(i) <= 22 else ('10' if kw(i) <= 75 else '6')))
    for name in ('E34', 'E37', 'E55'):
        lines.append(Line(name, '%', '1', '200', lambda b, i: amps(i, b.current(i))))
    lines.append(Line('H13', '-', '0.1', '20.0',
                      lambda b, i: f'{by_size(i, [(7.5, 0.5), (22, 1.0), (75, 1.5), (999, 2.0)]):.1f}'))
    lines.append(Line('P55', '%', '0', '200', lambda b, i: amps(i, b.current(i) * 0.8)))
    lines.append(Line('P56', '-', '50', '100', lambda b, i: '85'))
    return lines


def build(title, fan_pump, motors, blocks, empty=()):
    lines = voltage_lines(motors) + capacity_lines(fan_pump) + motor_lines(MOTOR1, fan_pump)
    for letter in 'Ab'[:motors - 1]:
        lines += motor_lines({role: f'{letter}{n:02d}' for role, n in MOTOR23_NUMBERS.items()}, fan_pump)
    out = [title]
    for b in empty:
        out.append(f'{b.text},0,{b.lowest},{b.highest},0')
    for b in blocks:
        texts = ','.join(CAPACITIES[:b.highest + 1])
        out.append(f'{b.text},{len(lines)},{b.lowest},{b.highest},0,{texts}')
        for number, line in enumerate(lines, 1):
            lower, upper = (line.lower, line.upper) if line.mark != 'V' else voltage_limits(line, b)
            defaults = [line.default(b, max(i, b.lowest)) for i in range(b.highest + 1)]
            out.append(','.join([str(number), line.name, line.mark, lower, upper] + defaults))
    return ''.join(line + '\r\n' for line in out)


def files():
    std = build('Capacity table of the standard series', fan_pump=False, motors=3, blocks=BLOCKS)
    # The fan and pump series has no single-phase classes: their blocks hold no code lines, so a change
    # to them is refused.
    fp = build('Capacity table of the fan and pump series', fan_pump=True, motors=1, blocks=BLOCKS[2:],
               empty=BLOCKS[:2])
    return {'CAPA_STD.CSV': std, 'CAPA_FP.CSV': fp}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    stale = []
    for name, text in files().items():
        for line in text.split('\r\n'):
            if len(line) > 499 or not line.isascii():
                sys.exit(f'{name}: a line is longer than 499 bytes or not ASCII: {line[:40]}')
        path = OUT / name
        if args.check:
            if not path.exists() or path.read_bytes() != text.encode('ascii'):
                stale.append(name)
        else:
            path.write_bytes(text.encode('ascii'))
    if stale:
        sys.exit('out of date: ' + ', '.join(stale))


if __name__ == '__main__':
    main()
