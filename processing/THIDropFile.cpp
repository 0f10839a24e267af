/*
 * Turns a file drop on the form into one event per name and a closing event. All names are copied
 * out and counted before the first event, so a handler that reads DropCount already gets the
 * number for the whole drop.
 */
#include "processing/THIDropFile.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The names a drop holds, in its order. Each is fetched at its own length:
// a name cut short could name another existing file.
std::vector<std::string> droppedNames(HDROP drop)
{
    // The index 0xFFFFFFFF asks for the number of names.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> names;
    names.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        // This length leaves out the NUL, so the buffer gets one byte more and the resize drops it
        // again.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string name(length + 1, '\0');
        name.resize(DragQueryFileA(drop, i, name.data(), length + 1));
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

THIDropFile::THIDropFile(THIWin& form)
    : form_(form),
      startup_([this] { DragAcceptFiles(form_.window(), TRUE); }),
      hook_(form, [this](const WinMessage& message, LRESULT& result) {
          if (message.msg != WM_DROPFILES)
              return false;
          handleDrop(reinterpret_cast<HDROP>(message.wParam));
          result = 0;
          return true;
      })
{
}

THIDropFile::~THIDropFile()
{
    if (form_.window())
        DragAcceptFiles(form_.window(), FALSE);
}

void THIDropFile::handleDrop(HDROP drop)
{
    const std::vector<std::string> names = droppedNames(drop);
    dropCount_ = static_cast<int32_t>(names.size());
    for (const std::string& name : names)
        onFileDropped.fire(TData(name));
    // The names are copies, so the handle can go before onDropEnd fires.
    DragFinish(drop);
    onDropEnd.fire();
}
