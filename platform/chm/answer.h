// The help reader's answer on its pipe: every object of the help file, as path and bytes, one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace chm {

// The game holds the whole answer while the file is shown, and lays a page out at some tens of bytes per
// byte of HTML: a megabyte keeps a help session within a few tens of megabytes whatever a file holds, and is
// twenty times the shipped help file's answer (about 50 KB). Each object costs the game its bookkeeping
// besides, whatever its size; the shipped file has a few dozen.
inline constexpr std::uint64_t maxAnswerSize = 1u << 20;
inline constexpr std::size_t maxObjects = 4096;

// One object: its path's length (4 bytes), the path, the object's length (8 bytes), its bytes; little-endian.
void appendObject(std::string& answer, const std::string& path, const std::string& bytes);

// The objects by path, their bytes seen inside `answer`; nothing when a length runs past the end, a path is
// not inside the file ("/...") or there are too many objects. The bytes come from another process, so
// nothing in them is trusted.
std::optional<std::map<std::string, std::string_view>> parseAnswer(std::string_view answer);

// Little-endian numbers inside a string of bytes; the caller has checked the bounds.
std::uint32_t readU32(std::string_view bytes, std::size_t at);
std::uint64_t readU64(std::string_view bytes, std::size_t at);

}  // namespace chm
