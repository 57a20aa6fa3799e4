#pragma once
// The numbers of the input controls: the value of a digits-only edit box and the
// range of a spin edit.

#include <string_view>

namespace folio {

// The text of an edit box as a whole number (as description files write numbers);
// 0 when the text is empty, is not a number or does not fit 32 bits.
int NumberValue(std::string_view text);

// A value brought into a range: below the minimum it becomes the minimum; then,
// above the maximum, the maximum. So with a minimum above the maximum every value
// becomes the maximum.
int ClampToRange(int value, int minimum, int maximum);

}  // namespace folio
