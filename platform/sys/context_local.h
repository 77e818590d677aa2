#pragma once

#include <QHash>

namespace sys {

// A procedure context is what a thread of its own was to a window started from the
// menu: every window it calls modally shares it, and two windows started from the
// menu never share one. Values that were per thread live per context.
using ContextId = quint64;

ContextId currentContext();
ContextId newContext();
// The window the user turns to makes its context the current one.
void setCurrentContext(ContextId id);

// Makes a context current for the lifetime of the object (a procedure entering, a
// window of that procedure handling an event), and puts back the previous one.
class ContextScope {
public:
    explicit ContextScope(ContextId id);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
private:
    ContextId previous_;
};

// One value per context, created empty the first time a context asks for it.
template <class T>
class ContextLocal {
public:
    T& get() { return values_[currentContext()]; }
    void release(ContextId id) { values_.remove(id); }
    void clear() { values_.clear(); }
private:
    QHash<ContextId, T> values_;
};

} // namespace sys
