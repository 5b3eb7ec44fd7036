#include "app/SingleRun.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>

namespace zvit::app {
namespace {

QString InFolder(const std::string& folder, const char* name) {
    return QDir(QString::fromStdString(folder)).filePath(QString::fromLatin1(name));
}

}  // namespace

SingleRun::SingleRun(const std::string& programDir)
    : lock_(InFolder(programDir, "ZvitIzXLS.lock")), requestPath_(InFolder(programDir, "ZvitIzXLS.forward")) {
    // A folder where no lock file can be made (read-only, gone) stops no copy: only one held by another does.
    first_ = lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError;
    if (!first_) return;
    QFile::remove(requestPath_);  // left by a copy started while this one was not running
    watcher_ = new QFileSystemWatcher({QString::fromStdString(programDir)}, this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &SingleRun::takeRequest);
}

void SingleRun::askFirstForward() const {
    QFile request(requestPath_);
    if (request.open(QIODevice::WriteOnly)) request.close();
}

void SingleRun::takeRequest() {
    if (QFile::remove(requestPath_)) emit forwardAsked();
}

}  // namespace zvit::app
