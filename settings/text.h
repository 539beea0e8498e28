// text.h - the engine's text helpers: the field splitter and the forgiving
// number readers that Setup.ini and nuscores.dat are read with.
//
// Texts are one byte per character; a blank is any byte of code 32 or less
// (bytes compared unsigned, so Latin-1 letters are not blanks). Nothing here
// fails: a text without what is asked for gives an empty field, "-+-" or 0.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>  // Required for: int64_t
#include <string>   // Required for: texts

namespace crownlift {

// A byte of code 32 or less.
bool IsBlank(char c);
// The text without its leading and trailing blanks.
std::string Trimmed(const std::string& text);

// Field n (from 1) of text split at separator. The text as a whole is trimmed
// of blanks, the field itself is not. Field 2 of a text without separator is
// the whole text; a field further than the separators go is "-+-". With a
// longer separator, fields after the first keep the rest of the separator at
// their start: field 2 of "a-+-b" split at "-+-" is "+-b". An empty separator
// is never found.
std::string FieldOf(const std::string& text, const std::string& separator, int n);

// The decimal number at the start of text: leading blanks, an optional sign,
// then digits up to the first other character; 0 when there are none.
// Out-of-range values saturate instead of wrapping: LeadingInteger64 at the
// 64-bit range, LeadingInteger at the int range (one parser, two widths).
int64_t LeadingInteger64(const std::string& text);
int LeadingInteger(const std::string& text);
// LeadingInteger made non-negative; a text holding the most negative int gives
// the largest one.
int LeadingMagnitude(const std::string& text);

}  // namespace crownlift
