"""The function-code model of the table generator: one Code per function code, and the helpers that
build the common kinds (numeric settings, choice lists, bit settings, monitors).

Texts must not hold an ASCII comma (the tables separate columns with it) and a text line must not end
with ",$" (the end mark of a record); make_tables.py checks both.
"""

from dataclasses import dataclass, field, replace

# Group letter -> group column number of the table file.
GROUP_COLUMN = {
    'F': 0, 'E': 1, 'C': 2, 'P': 3, 'H': 4, 'A': 5, 'b': 6, 'r': 7, 'J': 8, 'd': 9, 'U': 10, 'y': 11,
    'o': 12, 'L': 13, 'S': 14, 'M': 15, 'W': 16, 'X': 17, 'Z': 18, 'q': 88, 'i': 89, 'u': 90, 'n': 91,
    'K': 93,
}

# Group letter -> wire group code on the link.
WIRE_GROUP = {
    'F': 0, 'E': 1, 'C': 2, 'P': 3, 'H': 4, 'A': 5, 'o': 6, 'S': 7, 'M': 8, 'L': 9, 'r': 10, 'U': 11,
    'J': 13, 'y': 14, 'W': 15, 'X': 16, 'Z': 17, 'b': 18, 'd': 19, 'q': 248, 'i': 249, 'u': 250,
    'n': 251, 'K': 253,
}

# Attributes of the main coding that the tables use, with their number of decimals; None marks the
# hexadecimal ones.
ATTRIBUTE_DECIMALS = {
    1: 0, 2: 0, 3: 1, 4: 1, 5: 2, 6: 2, 7: 3, 8: 3, 9: 0, 10: 0, 11: 2, 12: 2, 14: None, 15: None,
    19: 2, 20: 0, 22: 2, 24: 2, 28: 0, 29: 0, 37: 2, 45: 3, 73: 0, 75: 0,
}

# Special-value codes of column 21.
SPECIAL_999 = 1       # the word 0x7FFF is shown as "999"
SPECIAL_ZERO = 2      # 0 is allowed outside the limits
SPECIAL_999_ZERO = 3
SPECIAL_OFF = 4       # the word 0x7FFF is shown as "OFF"
SPECIAL_OFF_ZERO = 5
SPECIAL_WORD = 32767  # the value that stands for "999" or "OFF"

# Write-scope classes of column 19: 0 always written, 1 voltage-dependent, 2 capacity-dependent,
# 3 never written by a whole-set write.
SCOPE_ALWAYS, SCOPE_VOLTAGE, SCOPE_CAPACITY, SCOPE_NEVER = 0, 1, 2, 3


@dataclass
class Code:
    letter: str
    number: int
    en: str
    cn: str
    attr: int = 1
    default: float = 0
    lo: float = 0
    hi: float = 65535
    unit: str = '-'
    cat: str = 'DD'
    stop: int = 0
    ro: int = 0
    visible: int = 1
    scope: int = SCOPE_ALWAYS
    edit: int = 2
    special: int = 0
    access: int = 0
    help_en: str = ''
    help_cn: str = ''
    choices: list = field(default_factory=list)

    @property
    def name(self):
        return f'{self.letter}{self.number:02d}'

    def but(self, **changes):
        return replace(self, **changes)


def _range_text(c, value):
    decimals = ATTRIBUTE_DECIMALS[c.attr]
    if decimals is None:
        return f'0x{int(value):04X}'
    return f'{value:.{decimals}f}'


def _special_text_en(c):
    if c.special in (SPECIAL_999, SPECIAL_999_ZERO):
        return '999: not used'
    if c.special in (SPECIAL_OFF, SPECIAL_OFF_ZERO):
        return 'OFF: not used'
    return ''


def _special_text_cn(c):
    if c.special in (SPECIAL_999, SPECIAL_999_ZERO):
        return '999：不使用'
    if c.special in (SPECIAL_OFF, SPECIAL_OFF_ZERO):
        return 'OFF：不使用'
    return ''


def in_sentence(title):
    """A title as it reads inside a sentence: its first letter in lower case, unless its first word is an
    acronym or a name such as DC, RS-485 or X1, which keeps its own text."""
    if len(title) > 1 and not title[1].islower() and not title[1].isspace():
        return title
    return title[:1].lower() + title[1:]


def finish_help(c):
    """Fills the help texts from the title, the choices or the range where none was given."""
    en, cn = c.help_en, c.help_cn
    if c.choices:
        en = en or f'Selects the {in_sentence(c.en)}.'
        cn = cn or f'选择{c.cn}。'
        en += '\n' + '\n'.join(f'{v}: {t}' for v, t, _ in c.choices)
        cn += '\n' + '\n'.join(f'{v}：{t}' for v, _, t in c.choices)
    elif c.ro:
        en = en or f'Shows the {in_sentence(c.en)}.'
        cn = cn or f'显示{c.cn}。'
    else:
        en = en or f'Sets the {in_sentence(c.en)}.'
        cn = cn or f'设定{c.cn}。'
        unit = '' if c.unit == '-' else ' ' + c.unit
        en += f'\nSetting range: {_range_text(c, c.lo)} to {_range_text(c, c.hi)}{unit}'
        cn += f'\n设定范围：{_range_text(c, c.lo)}～{_range_text(c, c.hi)}{unit}'
        if c.special in (SPECIAL_ZERO, SPECIAL_999_ZERO, SPECIAL_OFF_ZERO):
            en += '\n0: function disabled'
            cn += '\n0：功能无效'
        if _special_text_en(c):
            en += '\n' + _special_text_en(c)
            cn += '\n' + _special_text_cn(c)
    return c.but(help_en=en, help_cn=cn)


def num(letter, number, en, cn, attr, default, lo, hi, unit='-', **kw):
    """A numeric setting."""
    kw.setdefault('cat', 'DD1' if kw.get('special') else 'DD')
    return Code(letter, number, en, cn, attr=attr, default=default, lo=lo, hi=hi, unit=unit, **kw)


def sel(letter, number, en, cn, choices, default=None, **kw):
    """A setting chosen from a list; choices are (value, English, Chinese)."""
    values = [v for v, _, _ in choices]
    kw.setdefault('cat', 'KK')
    return Code(letter, number, en, cn, attr=1, default=values[0] if default is None else default,
                lo=min(values), hi=max(values), edit=1, choices=list(choices), **kw)


def onoff(letter, number, en, cn, default=0, **kw):
    return sel(letter, number, en, cn, [(0, 'Disable', '无效'), (1, 'Enable', '有效')], default, **kw)


def bits(letter, number, en, cn, default=0, hi=0xFFFF, **kw):
    """A setting of bits, shown in hexadecimal."""
    kw.setdefault('cat', 'NN')
    return Code(letter, number, en, cn, attr=14, default=default, lo=0, hi=hi, **kw)


def mon(letter, number, en, cn, attr=1, unit='-', lo=0, hi=65535, cat='ZZ', **kw):
    """A read-only monitor value."""
    if ATTRIBUTE_DECIMALS[attr] is None:
        lo, hi = 0, 0xFFFF
    return Code(letter, number, en, cn, attr=attr, default=lo if lo > 0 else 0, lo=lo, hi=hi, unit=unit,
                cat=cat, ro=1, edit=0, **kw)


def hidden(c, access=1):
    """A maker's code: not shown and protected from whole-set writes."""
    return c.but(visible=0, access=access)
