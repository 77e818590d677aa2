/*
 * Keeps one process-wide current context number, which nested scopes swap and put back, and hands
 * out new numbers from 1 up.
 */
#include "context_local.h"

namespace sys {
namespace {
ContextId current = 0;
ContextId last = 0;
}

ContextId currentContext()
{
    return current;
}

void setCurrentContext(ContextId id)
{
    current = id;
}

ContextId newContext()
{
    return ++last;
}

ContextScope::ContextScope(ContextId id) : previous_(current)
{
    current = id;
}

ContextScope::~ContextScope()
{
    current = previous_;
}

} // namespace sys
