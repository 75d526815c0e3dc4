// Attribute conversion and number formats: how a function code's 16-bit transfer word maps to its
// engineering value, the display data an attribute implies, value texts, packed BCD numbers and the
// wire group code of a group letter.
//
// Display flags (also stored per code as wDispFlags): bit 0 always 1, bit 1 hexadecimal display,
// bit 2 signed value, bits 8..11 number of decimals.
//
// None of these functions keeps state; all may be called from several threads at once. Numbers are
// read and written in the "C" locale whatever the process locale is.
#pragma once

#include "kestrom/api.h"

// Capacity, terminating zero included, that the text buffers of srvPrd_wZokusei_XRd and
// srvPrd_Double_to_Char2 must have. The longest text a word can give is 16 characters.
inline constexpr int SRVPRD_VALUE_TEXT_SIZE = 32;

// Main coding: converts between a transfer word and its engineering value by the attribute's low byte.
// Rounded conversions round halves away from zero, also the ones that divide by a step (a value of 0.29
// with step 0.01 is the word 29). A magnitude too large for its bits takes the largest one they hold;
// other out-of-range values keep the low 16 bits of the whole number.
//   attribute    only its low byte counts; numbers outside the coding's table read and write the word
//                unchanged, with the hexadecimal text "0x%X".
//   word         the transfer word to read; used only when valueOut is given.
//   valueOut     when given: receives the value of word (attribute 23 leaves it as it was).
//   valueIn      the value to write; used when wordOut is given, and for the display data when no word
//                is written and the attribute derives them from the value (12, 24, 25, 37, 45).
//   wordOut      when given: receives the word of valueIn (attribute 23 leaves it as it was).
//   dispFlags    when given: the display flags. They follow the written value when wordOut is given,
//                else the read word for the mantissa attributes 24, 37, 45 and the rating attribute 25,
//                else valueIn (attribute 12 always takes them from valueIn).
//   step         when given: the step. Attribute 25 first reads it as a direction: 1 the distance to
//                the next larger rating, 2 the distance from the next smaller one (equal neighbours
//                are skipped); 0 at either end of the table, for any other direction or no rating.
//   text         when given, SRVPRD_VALUE_TEXT_SIZE bytes: the value text of the read word (empty for
//                attributes without text); a written value changes it only when it is a rating or a
//                special value.
//   n03, u98     values of the codes n03 and u98 (scale of attributes 22, 37 and of attribute 19).
//   u97          not used.
//   specialFlags bits 0x84 set: the word 0x7FFF is "OFF"; else bits 0x81 set: it is "999". Its value
//                is 32767 both ways.
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_wZokusei_XRd(short attribute, unsigned short word, double* valueOut, double valueIn,
                                      short* wordOut, unsigned short* dispFlags, double* step, char* text,
                                      double n03, int u97, double u98, int specialFlags);

// Single-write coding: the attribute numbering of the one-code write and the single-definition file.
// Rounding and clamping as in the main coding.
//   attribute  only its low byte counts; 128..255 read and write the word unchanged
//   max, reserved  not read
//   the others as for the main coding; there is no text and no special value. Attributes 12, 13 and 30
//   report the scale of the written word as step, or their smallest scale when no word is written
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_wZokusei_Rd(short attribute, double max, unsigned short word, double* valueOut,
                                     double valueIn, unsigned short* wordOut, unsigned short* dispFlags,
                                     double* step, int reserved);

// The number of decimals that an attribute of the main coding implies.
//   attribute  only its low byte counts
//   n03        attributes 22, 23 and 37 depend on it: 2 up to 600, else 1
// Results: the count; 0 for attributes without decimals.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_wDecimalPoint_XRd(short attribute, double n03);

// The value text of display flags.
//   value      the value
//   dispFlags  bit 1 set: "0x%X" of the value truncated to an integer; else the value with the flags'
//              decimals (5 and more give 5)
//   reserved   not read
//   out        SRVPRD_VALUE_TEXT_SIZE bytes: receives the text
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null out, or a text that does not fit (a value of 31 or more digits); the
//                            text is then empty
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Double_to_Char2(double value, unsigned short dispFlags, int reserved, char* out);

// The wire group code of a group letter.
//   groupLetter  F 0, E 1, ... K 253; case counts
//   groupCode    receives the code; left as it was on a failure
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a letter without a wire group code, or a null groupCode
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_getAdrH(char groupLetter, unsigned char* groupCode);

// Reads a packed BCD number.
//   bcd    width 6 or 8: byte 0 holds the decimals in bits 4..7 and the sign in bit 0, followed by
//          width / 2 bytes of BCD digits, most significant first; width 16: a 32-bit signed number in
//          bytes 1..4, most significant first
//   width  6, 8 or 16
//   out    receives the value
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_BCD_DIGITS (-26)  another width or more decimals than digits (out left as it was), or a
//                                digit A..F (out then holds the value read up to it)
//   SRVPRD_ERR_GENERAL (-1)      a null pointer
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Bcd_to_Double(const unsigned char* bcd, int width, double* out);

// A BCD number as text: '-' or a blank, the whole-part digits with a leading zero digit shown as a
// blank, then, with decimals, a point and the decimal digits ("  012.34" for 12.34 in 6 digits with 2
// decimals). Digits A..F are shown as they are.
//   bcd    as srvPrd_Bcd_to_Double
//   width  6 or 8
//   out    12 bytes: receives the text
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_BCD_DIGITS (-26)  another width or more decimals than digits (out emptied)
//   SRVPRD_ERR_GENERAL (-1)      a null pointer
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Bcd_to_DoubleChar(const unsigned char* bcd, int width, char* out);

// Packs a value as BCD.
//   value      the value
//   dispFlags  width 6 or 8: the decimals in bits 8..11
//   width      16: byte 0 is 0, bytes 1..4 the value truncated to a 32-bit integer (beyond that range
//              the nearest end of it), most significant first. 6 or 8: byte 0 holds the decimals in bits
//              4..7 and 1 for a negative value; bytes 1.. hold the last width digits of the value cut to
//              those decimals
//   out        1 + width / 2 bytes (5 for width 16): receives the number
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_BCD_DIGITS (-26)  another width, or a value that is not a finite number or whose digits do
//                                not fit (out left as it was)
//   SRVPRD_ERR_GENERAL (-1)      a null pointer
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Double_to_Bcd(double value, int dispFlags, int width, unsigned char* out);

// Reads the decimal digits of a value as hexadecimal digits: 1234 gives 0x1234, -12 gives -0x12.
//   value  the value
//   out    receives the result
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_BCD_DIGITS (-26)  the result does not fit an int (beyond ±79999999; out left as it was)
//   SRVPRD_ERR_GENERAL (-1)      a null out
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_int_to_Bcd(int value, int* out);

// Debug output; this build prints nothing.
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_fprintf(const char* format, ...);
