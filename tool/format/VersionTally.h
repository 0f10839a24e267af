#pragma once
// Highest page versions before and after lowering, over a document or over
// a whole run, and how many rotated pages went below the rotation version.

struct VersionTally {
    int before = -1;
    int after = -1;
    int rotationIgnored = 0;

    bool hasPages() const { return before >= 0; }
    // Whether some page is (or was) above the target.
    bool lowers() const { return after < before; }

    void addPage(int oldVersion, int newVersion, bool rotationLost)
    {
        before = oldVersion > before ? oldVersion : before;
        after = newVersion > after ? newVersion : after;
        rotationIgnored += rotationLost ? 1 : 0;
    }

    void add(const VersionTally& other)
    {
        before = other.before > before ? other.before : before;
        after = other.after > after ? other.after : after;
        rotationIgnored += other.rotationIgnored;
    }
};
