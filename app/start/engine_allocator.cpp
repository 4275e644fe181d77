#include "engine_allocator.h"

#include <QByteArray>
#include <QtGlobal>
#include <malloc.h>

void bound_engine_allocator()
{
    constexpr char kArenaVariable[] = "MALLOC_ARENA_MAX";
    constexpr int kArenas = 2;
    // A value of the user's was read by the C library as this process started.
    if (!qEnvironmentVariableIsEmpty(kArenaVariable))
        return;
    mallopt(M_ARENA_MAX, kArenas);
    qputenv(kArenaVariable, QByteArray::number(kArenas));
}
