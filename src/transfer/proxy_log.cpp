/*
 * Packs the log into a cabinet holding that one file, using libgcab. PackProxyLog picks the paths
 * and swaps the files, while WriteCabinet builds and writes the archive. Both report by text,
 * where empty means success, so a failure has to carry some words. The log is removed last, after
 * the new cabinet has its final name.
 */
#include "transfer/proxy_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libgcab.h>

namespace {

// Owns a GObject reference and drops it when leaving the scope.
template <typename T>
struct GObjectRef {
    T* object = nullptr;
    ~GObjectRef()
    {
        // g_object_unref does not accept null, which g_file_replace returns on failure.
        if (object != nullptr)
            g_object_unref(object);
    }
};

// Clearing through the reference sets the caller's pointer back to null, so the same variable can
// serve the next GLib call. The fallback text keeps a failure from looking like success.
QString TakeError(GError*& error)
{
    const QString text = error != nullptr ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

QString WriteCabinet(const QString& logPath, const QString& cabinetPath)
{
    GError* error = nullptr;
    GObjectRef<GCabCabinet> cabinet{gcab_cabinet_new()};
    GObjectRef<GCabFolder> folder{gcab_folder_new(GCAB_COMPRESSION_MSZIP)};
    GObjectRef<GFile> log{g_file_new_for_path(QFile::encodeName(logPath).constData())};
    GObjectRef<GCabFile> member{gcab_file_new_with_file(kProxyLogName, log.object)};
    if (!gcab_folder_add_file(folder.object, member.object, FALSE, nullptr, &error) ||
        !gcab_cabinet_add_folder(cabinet.object, folder.object, &error))
        return TakeError(error);

    GObjectRef<GFile> target{g_file_new_for_path(QFile::encodeName(cabinetPath).constData())};
    GObjectRef<GFileOutputStream> stream{
        g_file_replace(target.object, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &error)};
    if (stream.object == nullptr)
        return TakeError(error);
    const bool written = gcab_cabinet_write_simple(cabinet.object, G_OUTPUT_STREAM(stream.object),
                                                   nullptr, nullptr, nullptr, &error);
    // Taken before closing, because GLib wants the error pointer to be null on entry.
    const QString writeError = written ? QString() : TakeError(error);
    // Closing can still fail after a good write; after a failed write the first error is the one
    // returned.
    if (!g_output_stream_close(G_OUTPUT_STREAM(stream.object), nullptr, &error) && written)
        return TakeError(error);
    g_clear_error(&error);
    return writeError;
}

}  // namespace

QString PackProxyLog(const QString& programDir)
{
    const QDir dir(programDir);
    const QString logPath = dir.filePath(QString::fromLatin1(kProxyLogName));
    if (!QFileInfo(logPath).isFile())
        return {};
    const QString cabinetPath = dir.filePath(QString::fromLatin1(kProxyLogCabinetName));
    // Written under another name first, so that a failure keeps the earlier cabinet whole.
    const QString partial = cabinetPath + QStringLiteral(".part");
    const QString problem = WriteCabinet(logPath, partial);
    if (!problem.isEmpty()) {
        QFile::remove(partial);
        return problem;
    }
    // QFile::rename does not overwrite an existing file.
    QFile::remove(cabinetPath);
    if (!QFile::rename(partial, cabinetPath)) {
        QFile::remove(partial);
        return QStringLiteral("cannot write ") + cabinetPath;
    }
    QFile::remove(logPath);
    return {};
}
