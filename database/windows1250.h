#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zestawak::database {

// The manager program keeps its texts in the Windows-1250 (Central European) code page.
// Bytes the code page leaves undefined become U+FFFD.
std::string windows1250ToUtf8(std::string_view bytes);
// None when the text holds a character the code page lacks, or is not valid UTF-8.
std::optional<std::string> utf8ToWindows1250(std::string_view text);

} // namespace zestawak::database
