#include "keln6.h"

#include "overdue.h"

KELN_DEFINE_LIBRARY(KELN6, "keln6.INI")

namespace KELN6::MOD {
qint32 CODINTMANTE = 0;
qint32 CODIDENTTAM = 0;
qint32 CODIDENTMOT = 0;
qint32 CODIDENTPAT = 0;
qint32 CODIDENTSEC = 0;
qint32 CODIDENTACC = 0;
qint32 CODIDENTPAR = 0;
} // namespace KELN6::MOD

extern "C" Q_DECL_EXPORT bool KELN6_markOverdueTasks(qint32 boatId, qint32 today)
{
    return plan::markOverdueTasks(boatId, today);
}
