// Build tool: writes a C++ source holding the given files as byte arrays with a table of (type, name).
// Usage: embed_resources OUT.cpp TYPE:NAME:PATH...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteArray(std::FILE* out, std::size_t index, const std::vector<unsigned char>& bytes) {
    std::fprintf(out, "alignas(8) const unsigned char r%zu[] = {", index);
    for (std::size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s%u,", i % 24 ? "" : "\n", bytes[i]);
    std::fprintf(out, "0};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string tmp = std::string(argv[1]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "#include \"platform/embed/resources_table.h\"\nnamespace rt {\nnamespace {\n");
    std::vector<std::string> rows;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto a = arg.find(':'), b = arg.find(':', a + 1);
        auto bytes = ReadAll(arg.substr(b + 1));
        WriteArray(out, static_cast<std::size_t>(i), bytes);
        rows.push_back("{\"" + arg.substr(0, a) + "\", \"" + arg.substr(a + 1, b - a - 1) + "\", r" +
                       std::to_string(i) + ", " + std::to_string(bytes.size()) + "},");
    }
    std::fprintf(out, "}  // namespace\nconst ResourceEntry kResources[] = {\n");
    for (const auto& r : rows) std::fprintf(out, "%s\n", r.c_str());
    std::fprintf(out, "{nullptr, nullptr, nullptr, 0}};\n}  // namespace rt\n");
    if (std::fclose(out) != 0) return 1;
    return std::rename(tmp.c_str(), argv[1]) == 0 ? 0 : 1;
}
