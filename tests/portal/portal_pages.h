#pragma once

#include <QByteArray>

// The page the portal answers for a request path, as a whole HTTP response.
QByteArray portal_response(const QByteArray &path);
