#pragma once

#include <string>
#include <string_view>

// Windows names are UTF-16 units that need not pair up; the engine holds UTF-8. A half of a
// pair that stands alone goes to its three-byte UTF-8 pattern and back, so every name the
// system gives can be opened again by the text it was given as.
namespace widetext {

// The UTF-16 units of text (one unit per wchar_t, whatever wchar_t's width). A byte that is
// not part of a UTF-8 sequence (a code page 932 byte, say) becomes the unit of the same value,
// which names no file the system listed but keeps the rest of the text intact.
std::wstring FromUtf8(std::string_view text);

// The UTF-8 form of UTF-16 units, a lone half of a pair as its three-byte pattern.
std::string ToUtf8(std::wstring_view units);

}  // namespace widetext
