#!/usr/bin/env python3
"""Writes the shipped function-code tables (<series>.fpb), the group file FP_GROUP.INI and the
single-definition file FNC_HN2.CSV into data/files/.

    python3 data/gen/make_tables.py            # write the files
    python3 data/gen/make_tables.py --check    # fail when a shipped file differs from what it would write

The files are UTF-8 text with CR LF line ends. A table file holds:
    line 1   <series>,<number of records>
    line 2   the column titles
    then one record per function code: 22 comma-separated columns and the end mark "$"; a help text
    may span lines, the record ends at the line that ends with ",$".
Columns: index, group column number, function number, title (Chinese), title (English), help (Chinese),
help (English), default, stop-only flag, lower limit, upper limit, step, unit padded with blanks to 26
bytes followed by the category, hexadecimal flag, wire group code, visibility, read-only flag, attribute
of the main coding, write-scope class, edit kind, special-value code, access level.
"""

import argparse
import pathlib
import sys

from codes import (ATTRIBUTE_DECIMALS, GROUP_COLUMN, SPECIAL_WORD, WIRE_GROUP, finish_help, in_sentence)
from groups_app import TASKS, group_d, group_j, group_l, group_o, group_r, group_s, group_u, group_y
from groups_basic import group_a, group_b, group_c, group_e, group_f, group_h, motor
from groups_maker import group_i, group_k, group_n, group_q
from groups_maker import group_u as group_u_maker
from groups_monitor import group_m, group_w, group_x, group_z
from series import SERIES

OUT = pathlib.Path(__file__).resolve().parent.parent / 'files'
UNIT_WIDTH = 26
CATEGORIES = {'KK', 'NN', 'DD', 'DD1', 'S0', 'S1', 'TT', 'ZZ', 'DDX', 'DDY', 'DDAI', 'DDAO', 'CC', 'EE'}

COLUMN_TITLES = ['Index', 'Group', 'Number', 'Title (Chinese)', 'Title (English)', 'Help (Chinese)',
                 'Help (English)', 'Default', 'Stop only', 'Minimum', 'Maximum', 'Step', 'Unit and category',
                 'Hexadecimal', 'Wire group', 'Visible', 'Read only', 'Attribute', 'Write scope', 'Edit kind',
                 'Special value', 'Access level', 'End']

# Codes that other parts of the system name and that every table must hold.
COMMON_CODES = ['F03', 'F07', 'F80', 'C21', 'P01', 'P04', 'H03', 'H43', 'y97', 'y99', 'S01', 'M14', 'M16',
                'M23', 'W87', 'r34', 'r35', 'r39', 'r40', 'r41', 'r42', 'r43', 'r67', 'q50', 'u96', 'u97', 'u98',
                'u99', 'n00', 'n03', 'K21', 'K23', 'K50', 'K54']
LIFT_CODES = ['L31']


def codes_of(s):
    codes = group_f(s) + group_e(s) + group_c(s) + motor(s, 'P', 0, 1) + group_h(s)
    if s.motors >= 2:
        codes += group_a(s)
    if s.motors >= 3:
        codes += group_b(s)
    codes += group_r(s)
    if s.pid:
        codes += group_j(s)
    if s.speed_control:
        codes += group_d(s)
    if s.logic_steps:
        codes += group_u(s)
    codes += group_y(s)
    if s.options:
        codes += group_o(s)
    if s.lift:
        codes += group_l(s)
    codes += group_s(s) + group_m(s) + group_w(s) + group_x(s)
    if s.alarm_details:
        codes += group_z(s)
    codes += group_q(s)
    if s.maker_internal:
        codes += group_i(s)
    codes += group_u_maker(s) + group_n(s) + group_k(s)
    return [finish_help(c) for c in codes]


def value_text(attr, v):
    decimals = ATTRIBUTE_DECIMALS[attr]
    if decimals is None:
        return f'0x{int(v):04X}'
    return f'{v:.{decimals}f}'


def step_text(attr):
    decimals = ATTRIBUTE_DECIMALS[attr]
    if decimals is None or decimals == 0:
        return '2' if attr == 9 else '1'
    return f'{10 ** -decimals:.{decimals}f}'


def unit_column(c):
    if not c.cat:
        return c.unit
    return c.unit.ljust(UNIT_WIDTH) + c.cat


def check(series, codes):
    names = set()
    for c in codes:
        where = f'{series.name} {c.name}'
        assert c.name not in names, f'{where}: twice'
        names.add(c.name)
        assert c.letter in GROUP_COLUMN and 0 <= c.number <= 99, where
        assert c.attr in ATTRIBUTE_DECIMALS, f'{where}: attribute {c.attr}'
        assert c.cat in CATEGORIES, f'{where}: category {c.cat}'
        assert len(c.unit) < UNIT_WIDTH, where
        assert c.lo <= c.hi, f'{where}: limits'
        special_default = c.default == SPECIAL_WORD and c.special in (1, 3, 4, 5)
        zero_default = c.default == 0 and c.special in (2, 3, 5)
        assert c.lo <= c.default <= c.hi or special_default or zero_default, f'{where}: default {c.default}'
        for text in (c.en, c.cn, c.help_en, c.help_cn, c.unit):
            assert ',' not in text, f'{where}: comma in {text!r}'
            assert all(not line.endswith(',$') and line.strip() for line in text.split('\n')), where
        assert '\n' not in c.en and '\n' not in c.cn, where
    for name in COMMON_CODES + (LIFT_CODES if series.lift else []):
        assert name in names, f'{series.name}: {name} missing'
    assert len(codes) <= 1500


def table_text(series, codes):
    lines = [f'{series.name},{len(codes)}', ','.join(COLUMN_TITLES)]
    for i, c in enumerate(codes, 1):
        hexa = 1 if ATTRIBUTE_DECIMALS[c.attr] is None else 0
        fields = [
            str(i), str(GROUP_COLUMN[c.letter]), f'{c.number:02d}', c.cn, c.en, c.help_cn, c.help_en,
            value_text(c.attr, c.default), str(c.stop), value_text(c.attr, c.lo), value_text(c.attr, c.hi),
            step_text(c.attr), unit_column(c), str(hexa), str(WIRE_GROUP[c.letter]), str(c.visible), str(c.ro),
            str(c.attr), str(c.scope), str(c.edit), str(c.special), str(c.access & 0xFF), '$',
        ]
        lines.append(','.join(fields))
    return '\r\n'.join('\r\n'.join(line.split('\n')) for line in lines) + '\r\n'


def group_file_text():
    # No list ships: the three custom lists are the user's and their names follow the language.
    lines = ['[FP_GROUP]', 'First,Index,List name', '[GRP_END]']
    return '\r\n'.join(lines) + '\r\n'


def single_definition_text():
    """FNC_HN2.CSV: single definitions with attributes of the single-write coding."""
    entries = [('r', number, cn, en, 3, 'ms', 'ZZ') for number, en, cn in TASKS]
    entries += [
        ('r', 67, '处理状态', 'Processing state', 9, '-', 'ZZ'),
        ('M', 9, '输出频率', 'Output frequency', 3, 'Hz', 'ZZ'),
        ('M', 11, '输出电流（有效值）', 'Output current (effective value)', 2, '%', 'ZZ'),
        ('M', 14, '运行状态', 'Operation status', 9, '-', 'ZZ'),
        ('M', 16, '最近报警', 'Latest alarm', 0, '-', 'EE'),
        ('M', 21, '直流母线电压', 'DC link bus voltage', 0, 'V', 'ZZ'),
        ('M', 23, '机型代码', 'Type code', 9, '-', 'ZZ'),
    ]
    titles = ['Index', 'Group', 'Number', 'Title (Chinese)', 'Title (English)', 'Attribute', 'Visible', 'Spare',
              'Stop only', 'Read only', 'Default', 'Maximum', 'Minimum', 'Help (Chinese)', 'Help (English)',
              'Spare', 'Spare', 'Unit', 'Category', 'End']
    lines = [f'{len(entries)},FNC_HN2', ','.join(titles)]
    for i, (letter, number, cn, en, attr, unit, cat) in enumerate(entries, 1):
        hi = {0: '65535', 2: '6553.5', 3: '655.35', 9: '0xFFFF'}[attr]
        lo = '0x0000' if attr == 9 else '0'
        help_cn = f'显示{cn}。'
        help_en = f'Shows the {in_sentence(en)}.'
        assert len(help_cn.encode()) <= 99
        lines.append(','.join([str(i), letter, f'{number:02d}', cn, en, str(attr), '1', '0', '0', '1', lo, hi, lo,
                               help_cn, help_en, '0', '0', unit, cat, '$']))
    return '\r\n'.join(lines) + '\r\n'


def outputs():
    files = {}
    for s in SERIES:
        codes = codes_of(s)
        check(s, codes)
        files[f'{s.name}.fpb'] = table_text(s, codes)
    files['FP_GROUP.INI'] = group_file_text()
    files['FNC_HN2.CSV'] = single_definition_text()
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--check', action='store_true', help='compare instead of writing')
    args = parser.parse_args()
    stale = []
    for name, text in outputs().items():
        path = OUT / name
        data = text.encode('utf-8')
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            path.write_bytes(data)
    if stale:
        print('out of date: ' + ', '.join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
