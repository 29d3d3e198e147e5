/*
 * Supplies the web pages built into the program as Qt resources and has them written to disk.
 * page_files() pairs the content of a resource with a test that recognises older content by its
 * hash, and lay_out_pages() hands these to lay_out_files(), which does the writing.
 * page_file_fault() is separate and puts the reason why a page cannot be read into words for the
 * user.
 */
#include "web/page_files.h"

#include "platform/files.h"
#include "platform/laid_out_files.h"
#include "platform/text.h"

#include <QDir>

#include <set>

namespace dashboard {
namespace {

/// The SHA-256 of each page file as the versions laid it out that kept no record of it.
const std::set<std::pair<QString, QByteArray>> pages_laid_out_before = {
    {"boss.html", "d72a621263f3915e615163d8831620b5987e1720f94be160c5122401b5c10e47"},
    {"boss.html", "81577825776e3db975fd50516faad685094885cd9da55635d76e88c9b6e45dbc"},
    // As Debian 12 packs version 3.9.1.
    {"chart.min.js", "fbc45926e6b46845a0f905552a0e0b1331049bff1115ecf94dbe0904d895e710"},
    {"dashboard.css", "50e75227386e5968ed3aa6d31d20b238ad296d934119b9152124e9c2afd192d3"},
    {"dashboard.css", "796766c645522424bb8a60351941b25e400b3da0251e62f1cb7f5d11bb800a58"},
    {"dashboard.css", "0571ff728ea4407a05b74d9dc45640ddc9b132f783f5d313621dfe2d3643f73f"},
    {"dashboard.js", "0544f5c86deb0bb68a8606c532ccd3917a6d9d92474300947e099df8cc0548e1"},
    {"dashboard.js", "75d08b30f211ba6cb6cc7798e7cf36b2dea30610055df9b623cb52462f524c26"},
    {"dashboard.js", "0f0750c20aad7d65e4fb2e122f2d6ac190bb16e385f873910b8258d64fe9b51c"},
    {"dashboard.js", "a647a5f00afd95c66bb30aef795dfa32ef056929f5402dcc4d888d1d63136c12"},
    {"make.html", "2cdeb2bae0ff70755c63be10ce0b97893ef307b8d85e277a91e2e42bcf0b499d"},
    {"maketask.html", "65b2ea566bc93c5b9acd720fa8fadb632d97056b3d7b51cf4e6ee50725d4d1b3"},
    {"production.js", "e89943941d9082bfcf09fd769f9ade4c8498a1b83dcb14d5b94129c2c4803f46"},
    {"sale.html", "98fc4219ea5752ad0fd2f170a8032350127a296907faf84bbbb0bf5ebc2898d8"},
    {"sale.html", "190943261f8ac76ae7c99793c33493abfbd589f7bb5c0d5ecd550036ec5040c7"},
    {"sale.html", "c461d189125bd3011ab810eeca60d71e79b5a1a69632bc1f062c3b9bb962bb95"},
    {"store.html", "11d174e75cdcaa180241860e004de788b97c43871384232b3b03437cdb5b6abb"},
};

// A resource that cannot be read ends the whole layout with an exception instead of yielding an
// empty page.
QByteArray content_of(const QString& resource) {
    if (std::optional<QByteArray> content = read_file(resource)) return *std::move(content);
    throw std::runtime_error("cannot read " + resource.toStdString());
}

} // namespace

std::vector<LaidOutFile> page_files() {
    std::vector<LaidOutFile> pages;
    for (const QFileInfo& page : QDir(":/view").entryInfoList()) {
        const QString name = page.fileName();
        // The test outlives this pass of the loop, so it holds its own copy of the name.
        pages.push_back({"view/" + name, content_of(page.filePath()), [name](const QByteArray& found) {
                             // Name and hash must match together: the known content of sale.html
                             // found under the name boss.html does not count.
                             return pages_laid_out_before.contains({name, sha256_of(found)});
                         }});
    }
    return pages;
}

QStringList lay_out_pages(const QString& gs_path) {
    // The contents are read completely before lay_out_files() starts, so an unreadable resource
    // throws before a page is written.
    return lay_out_files(gs_path, page_files());
}

std::optional<QString> page_file_fault(const QString& path) {
    const std::optional<FileFault> fault = file_fault(path);
    if (!fault) return std::nullopt;
    switch (fault->cause) {
        case FileFault::missing: return "不存在";
        case FileFault::folder: return "是文件夹，不是文件";
        case FileFault::unreadable: return "无法读取：" + in_chinese(fault->reason);
        case FileFault::empty: return "是空文件";
    }
    // Reached only if the cause is none of the cases above; the file then counts as readable.
    return std::nullopt;
}

} // namespace dashboard
