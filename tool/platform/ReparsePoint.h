#pragma once
// What a folder that is a reparse point stands for on Windows. A search
// follows no link, so that it always ends where the listing said; but
// Windows marks more than links as reparse points, and some of those are
// folders that a user expects searched.

#include <cstdint>
#include <string>

// The tags Windows gives the reparse points named here.
constexpr std::uint32_t kMountPointTag = 0xA0000003;  // a junction or a volume's mount point
constexpr std::uint32_t kSymbolicLinkTag = 0xA000000C;
// Set in the tags of the reparse points that stand for another name
// (symbolic links, junctions): what IsReparseTagNameSurrogate tests.
constexpr std::uint32_t kNameSurrogateBit = 0x20000000;

enum class ReparseKind { Link, Folder };

// What a folder with the reparse attribute is, from its tag (0 when it could
// not be read) and, for the mount-point tag, the name it stands for
// (UTF-8; empty when it could not be read). Links and junctions name another
// folder and may lead a search round in a circle: links. A volume mounted
// into a folder shares the junction's tag, and stands for the volume itself
// ("\??\Volume{...}\"), not for a name that leads back into the tree: a
// folder. Every other tag marks a folder kept in a special way (cloud files
// that a sync client fills in when read, deduplicated data): ordinary
// folders. A tag that could not be read might be anything, and counts as a
// link, which is never followed.
ReparseKind reparseKind(std::uint32_t tag, const std::string& substituteName);
