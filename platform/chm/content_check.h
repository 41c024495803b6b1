// The objects of a help file checked as chmlib hands them over, before the help reader sends them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chm {

// LZX carries no checksum: a damaged compressed stream comes out of chmlib as junk of the right length.
// True when the object at `path` could be what a help compiler wrote: a page, the contents or the index
// (.htm, .html, .hhc, .hhk) reads as text, and the contents name at least one topic, each of which opens
// one of `paths` (every object of the file) unless it leads out of the file.
bool objectIsSound(std::string_view path, std::string_view bytes, const std::vector<std::string>& paths);

}  // namespace chm
