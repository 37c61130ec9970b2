#pragma once
// Numbers as the prize chips read and write them: the leading number of a text, whole numbers
// rounded halves to even, and amounts in their plain decimal form.
#include <QString>
#include <cstdint>

namespace zq::prize {

// Blanks skipped, an optional sign, digits and one decimal point, up to the first character
// that cannot continue the number; 0 when there is none.
double leadingNumber(const QString& text);
// The whole text is one number (blanks around it allowed).
bool isNumeric(const QString& text);
// Rounded to the nearest whole number, halves to even, held within 32 bits.
int32_t roundInt(double v);
// The shortest decimal form: no grouping, no exponent, a fraction only when there is one.
QString numberText(double v);
// A text that is a plain decimal whole number (digits only, at least one).
bool isDigits(const QString& text);

}  // namespace zq::prize
