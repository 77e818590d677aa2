#pragma once

#include <QString>
#include <QtGlobal>

namespace works {

// The defined maintenance task a description names: the task whose description is
// exactly this one, trailing blanks aside and letters compared as the catalogue's
// key compares them; 0 when none is. A work and a labour line typed so are linked to
// that task as if it had been picked from the catalogue, so the task browse, the
// class listing and the supplier comparison count them. The buffers are kept.
qint32 definedTaskNamed(const QString& description);

} // namespace works
