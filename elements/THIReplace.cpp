#include "elements/THIReplace.h"

#include <utility>

namespace {

// Left to right, case-sensitive, never overlapping; the search resumes after
// the inserted text, so a replacement is never itself searched.
std::string replaceAll(std::string text, const std::string& find, const std::string& with)
{
    if (find.empty())
        return text;  // an empty pattern would match everywhere and never end
    for (size_t at = text.find(find); at != std::string::npos;
         at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
    return text;
}

}  // namespace

THIReplace::THIReplace(std::string find, std::string replaceWith)
    : findSetting_(std::move(find)), replaceWithSetting_(std::move(replaceWith))
{
}

void THIReplace::doReplace(const TData& value)
{
    Incoming incoming(value);
    const std::string text = Text.read(TData(), incoming).toText();
    const std::string find = Find.read(findSetting_, incoming).toText();
    const std::string with = ReplaceWith.read(replaceWithSetting_, incoming).toText();
    // An empty text still answers, with the empty text: it simply holds no
    // occurrence, and whoever listens gets one result per request, as when
    // nothing matched. (Cutting a piece is different: there an empty source
    // means there is nothing to work on at all.)
    onReplaced.fire(TData(replaceAll(text, find, with)));
}
