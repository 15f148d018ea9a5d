// The content-path check: a relative, '/'-separated path inside the content folder with one of
// the expected file endings. Load time only.
#include "platform/content/content_path.h"

#include <string_view>

namespace platform {
namespace {

// The strict size comparison keeps the subtraction from wrapping and refuses a path that is
// nothing but the ending: ".json" fails, "a.json" passes.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool SegmentsInside(const std::string& path) {
    std::size_t start = 0;
    // The test is <= so that a trailing slash still yields a last, empty segment. For "a/" the
    // second pass starts at 2, equal to the size, and the empty segment is refused; "a/b" moves
    // start from 0 to 2 to 4 and passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find('\\') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string ContentPathProblem(const std::string& path,
                               const std::vector<std::string>& extensions) {
    bool endingOk = false;
    std::string endings;
    for (const std::string& extension : extensions) {
        // One matching extension is enough; an empty list refuses every path.
        endingOk = endingOk || EndsWith(path, extension);
        endings += (endings.empty() ? "" : " or ") + extension;
    }
    // The colon test refuses "C:/x.json", whose segments would pass SegmentsInside.
    const bool inside = !path.empty() && path.front() != '/' &&
                        path.find(':') == std::string::npos && SegmentsInside(path);
    if (inside && endingOk)
        return "";
    return "\"" + path + "\" is not a content path (relative to the content folder, ending in " +
           endings + ")";
}

}  // namespace platform
