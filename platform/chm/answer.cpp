// The help reader's answer: written by the reader, parsed with every length checked by the game.
#include "chm/answer.h"

namespace chm {
namespace {

void appendNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t readU64(std::string_view bytes, std::size_t at) {
    return readU32(bytes, at) | (std::uint64_t{readU32(bytes, at + 4)} << 32);
}

void appendObject(std::string& answer, const std::string& path, const std::string& bytes) {
    appendNumber(answer, path.size(), 4);
    answer += path;
    appendNumber(answer, bytes.size(), 8);
    answer += bytes;
}

std::optional<std::map<std::string, std::string_view>> parseAnswer(std::string_view answer) {
    std::map<std::string, std::string_view> objects;
    for (std::size_t at = 0; at < answer.size();) {
        if (answer.size() - at < 4) return std::nullopt;
        const std::size_t pathSize = readU32(answer, at);
        if (answer.size() - at - 4 < std::uint64_t{pathSize} + 8) return std::nullopt;
        std::string path(answer.substr(at + 4, pathSize));
        if (!path.starts_with('/')) return std::nullopt;
        const std::uint64_t size = readU64(answer, at + 4 + pathSize);
        at += 12 + pathSize;
        if (size > answer.size() - at) return std::nullopt;
        objects[std::move(path)] = answer.substr(at, static_cast<std::size_t>(size));
        if (objects.size() > maxObjects) return std::nullopt;
        at += static_cast<std::size_t>(size);
    }
    return objects;
}

}  // namespace chm
