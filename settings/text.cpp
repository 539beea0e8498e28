// text.cpp - the field splitter and the number readers.
#include "settings/text.h"

#include <climits>  // Required for: INT_MAX, INT_MIN when saturating

namespace crownlift {
namespace {

constexpr const char* kMissingField = "-+-";

// 1-based position of separator at or after 1-based position start; 0 if none.
size_t PositionOf(const std::string& text, const std::string& separator, size_t start) {
  if (separator.empty() || start > text.size()) return 0;
  size_t found = text.find(separator, start - 1);
  return found == std::string::npos ? 0 : found + 1;
}

}  // namespace

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string FieldOf(const std::string& text, const std::string& separator, int n) {
  std::string s = Trimmed(text);
  size_t start = 1, previous = 0;
  bool missing = false;
  for (int i = 1; i < n; ++i) {
    size_t q = PositionOf(s, separator, start);
    if (q + 1 <= previous) {
      // Once a field is missing every later one is too, so stop looking.
      missing = true;
      break;
    }
    previous = q + 1;
    start = previous;
  }
  if (missing) return kMissingField;
  if (start > s.size()) return "";
  size_t q = PositionOf(s, separator, start);
  if (q < start) return s.substr(start - 1);  // no further separator: to the end
  return s.substr(start - 1, q - start);
}

int64_t LeadingInteger64(const std::string& text) {
  // The magnitude stops growing at 2^63, which is INT64_MIN's; larger texts clamp.
  constexpr uint64_t kCeiling = uint64_t(1) << 63;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    magnitude = magnitude > (kCeiling - digit) / 10 ? kCeiling : magnitude * 10 + digit;
  }
  if (negative) return magnitude >= kCeiling ? INT64_MIN : -static_cast<int64_t>(magnitude);
  return magnitude >= kCeiling ? INT64_MAX : static_cast<int64_t>(magnitude);
}

int LeadingInteger(const std::string& text) {
  const int64_t value = LeadingInteger64(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int LeadingMagnitude(const std::string& text) {
  int value = LeadingInteger(text);
  if (value == INT_MIN) return INT_MAX;
  return value < 0 ? -value : value;
}

}  // namespace crownlift
