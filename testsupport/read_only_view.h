#pragma once

#include <QString>

namespace test {

// A folder seen through a mount that can only be read, as a disk mounted to be
// read shows it: nothing can be made, changed or removed there, not even by the
// superuser. It needs the superuser's right to mount (a bind mount); where the
// machine refuses it, missing() says why and the test skips. The view goes, and its
// folder with it, as the object goes.
class ReadOnlyView {
public:
    // `folder` seen at `at`, a folder made for the view (its parent must exist).
    ReadOnlyView(const QString& folder, const QString& at);
    ~ReadOnlyView();
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;

    // Empty when the view is there; otherwise why the machine offers none.
    QString missing() const { return why_; }
    QString path() const { return at_; }

private:
    QString at_;
    QString why_;
    bool mounted_ = false;
};

} // namespace test
