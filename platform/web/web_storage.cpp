// fsync and fdatasync for the browser build. In the browser's file system the bytes are in
// memory as soon as they are written; what a sync must do is ask the page to store the data
// folder in IndexedDB. These definitions stand in for the C library's, whose syncs do nothing.
#include "platform/web/web_storage.h"

#include <fcntl.h>

extern "C" {
void wingrun_web_storage_request();
void wingrun_web_storage_now();
}

namespace {
int SyncRequested(int fd) {
    if (fcntl(fd, F_GETFD) == -1)
        return -1;  // errno says EBADF, as the C library's sync would
    wingrun_web_storage_request();
    return 0;
}
}  // namespace

extern "C" int fsync(int fd) {
    return SyncRequested(fd);
}

extern "C" int fdatasync(int fd) {
    return SyncRequested(fd);
}

namespace platform {

void WebStorage::StoreNow() {
    wingrun_web_storage_now();
}

}  // namespace platform
