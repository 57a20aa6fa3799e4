/*
 * Turns edit-box text into an int, using 0 when TryIntFromText fails, and clamps spin values by
 * applying the minimum first.
 */
#include "core/kinds/input_values.h"

#include "core/base/values.h"

namespace folio {

int NumberValue(std::string_view text) { return TryIntFromText(text).value_or(0); }

int ClampToRange(int value, int minimum, int maximum) {
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

}  // namespace folio
