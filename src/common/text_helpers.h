#pragma once
// Small text helpers shared by the lists and labels of the table screen.
#include <QString>
#include <functional>

namespace zq {

// True when the first character is one byte in GBK (or the text is empty).
bool IsSingleByte(const QString& text);

// Blanks in front of the text until it has n characters; longer texts are returned whole.
QString PadLeft(const QString& text, int n);

// Wraps a text into list items by display width (1 per single-byte character, 2 per other):
// a line ends at the first character that brings it to `width` or beyond, and each item
// starts with a blank. The text is cut at its first NUL; nothing is added for an empty text.
// True for an address that may be opened or navigated as a web page: a valid http or https
// address with a host. Anything else the server names (file:, javascript:, ftp:, a bare name)
// is refused.
bool isWebAddress(const QString& text);

// A name a folder of ours may hold, taken from outside: one plain file name, not a path, not
// hidden, nothing read as a folder or a device (no slash, backslash, colon or control
// character), at most 200 characters.
bool isSafeBaseName(const QString& name);

void AddTextToList(const std::function<void(const QString&)>& addItem, const QString& text,
                   int width);

}  // namespace zq
