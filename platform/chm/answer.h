// The help reader's answer on its pipe: every object of the help file, as path and bytes, one after another.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace chm {

// A help file is far smaller; junk lengths are not.
inline constexpr std::uint64_t maxAnswerSize = 64u << 20;

// One object: its path's length (4 bytes), the path, the object's length (8 bytes), its bytes; little-endian.
void appendObject(std::string& answer, const std::string& path, const std::string& bytes);

// The objects by path, or nothing when a length runs past the end or a path is not inside the file
// ("/..."); the bytes come from another process, so nothing in them is trusted.
std::optional<std::map<std::string, std::string>> parseAnswer(const std::string& answer);

// Little-endian numbers inside a string of bytes; the caller has checked the bounds.
std::uint32_t readU32(std::string_view bytes, std::size_t at);
std::uint64_t readU64(std::string_view bytes, std::size_t at);

}  // namespace chm
