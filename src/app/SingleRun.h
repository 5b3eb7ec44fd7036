#pragma once

#include <QLockFile>
#include <QObject>

#include <string>

class QFileSystemWatcher;

namespace zvit::app {

// One copy of the program on a program folder, since two would write one
// SETTINGS.INI and one temporary folder. The first copy holds a lock file in
// the folder; a second finds it held, leaves a request file there that the
// first watches for, and ends. Qt's own lock file and folder watcher, so
// that it works alike on every system.
class SingleRun : public QObject {
    Q_OBJECT

public:
    explicit SingleRun(const std::string& programDir);

    // True unless another copy holds the folder; a lock left by a copy that
    // crashed is taken over.
    bool first() const { return first_; }
    // From a second copy: asks the first to bring its window forward.
    void askFirstForward() const;

signals:
    // In the first copy: a second one was started on the folder.
    void forwardAsked();

private:
    void takeRequest();

    QLockFile lock_;
    const QString requestPath_;
    QFileSystemWatcher* watcher_ = nullptr;
    bool first_ = false;
};

}  // namespace zvit::app
