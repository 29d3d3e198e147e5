/*
 * Wraps a byte stream in an OLE2 container with libgsf, entirely in memory: the child stream
 * writes into the container, and the container into the memory output.
 */
#include "app/export/compound_file.h"

#undef signals // a member's name in GLib
#include <gsf/gsf.h>

#include <memory>
#include <stdexcept>

namespace dashboard::xls {

QByteArray compound_file(const char* stream_name, const QByteArray& stream) {
    using Output = std::unique_ptr<GsfOutput, decltype(&g_object_unref)>;
    const Output memory(gsf_output_memory_new(), g_object_unref);
    const Output container(GSF_OUTPUT(gsf_outfile_msole_new(memory.get())), g_object_unref);
    const Output child(gsf_outfile_new_child(GSF_OUTFILE(container.get()), stream_name, false), g_object_unref);

    const auto* bytes = reinterpret_cast<const guint8*>(stream.constData());
    // The child is closed before its container, whose closing completes the file's structures;
    // before that the memory does not hold a whole file.
    if (!gsf_output_write(child.get(), stream.size(), bytes) || !gsf_output_close(child.get()) ||
        !gsf_output_close(container.get()))
        throw std::runtime_error("无法生成Excel文件。");
    // Copies the bytes out while `memory` still owns them.
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            gsf_output_size(memory.get())};
}

} // namespace dashboard::xls
