#pragma once

#include <QString>

// A channel as the screen names it: its number and name set apart, where its
// title is a row's label ("33.CCTV-1综合" shows as "33  CCTV-1综合"), else the
// title as it is.
QString channel_caption(const QString &number, const QString &title);
