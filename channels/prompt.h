#pragma once

#include <QString>

// What the number box shows while it holds no channel number.
inline QString number_prompt()
{
    return QStringLiteral("请输入频道编号");
}
