#pragma once

#include <QByteArray>

namespace dashboard::xls {

/// The bytes of an OLE2 compound file that holds one stream. Throws std::runtime_error.
QByteArray compound_file(const char* stream_name, const QByteArray& stream);

} // namespace dashboard::xls
