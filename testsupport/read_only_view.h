#pragma once

#include <QString>

namespace test {

// A folder seen at another path through a bind mount: the same folder on the disk,
// as a second mount of it (or of its disk) shows it, which no link on the way
// explains. It needs the superuser's right to mount; where the machine refuses it,
// missing() says why and the test skips. The view goes, and its folder with it, as
// the object goes.
class FolderView {
public:
    enum class Access { Writable, ReadOnly };
    // `folder` seen at `at`, a folder made for the view (its parent must exist).
    FolderView(const QString& folder, const QString& at, Access access = Access::Writable);
    ~FolderView();
    FolderView(const FolderView&) = delete;
    FolderView& operator=(const FolderView&) = delete;

    // Empty when the view is there; otherwise why the machine offers none.
    QString missing() const { return why_; }
    QString path() const { return at_; }

private:
    QString at_;
    QString why_;
    bool mounted_ = false;
};

// A folder seen through a mount that can only be read, as a disk mounted to be
// read shows it: nothing can be made, changed or removed there, not even by the
// superuser.
class ReadOnlyView : public FolderView {
public:
    ReadOnlyView(const QString& folder, const QString& at) : FolderView(folder, at, Access::ReadOnly) {}
};

} // namespace test
