#pragma once

#include <string>
#include <utility>

// Why a write of a whole file did not happen, as facts each caller words for its own reader
// (the window in Japanese, logs and standard error in English). A default-made one means the
// write succeeded.
struct WriteFailure {
    enum class Kind {
        None,             // the write succeeded
        NoData,           // the caller could not make the bytes to write; nothing was touched
        NotAFile,         // path (or the end of its links) is a folder, device, pipe or socket
        ReadOnly,         // the file has no write bit, or this user may not open it to write
        LinkLoop,         // the chain of symbolic links from path does not end
        MakeFolder,       // a folder above the file could not be made (path: that folder)
        CreateTemporary,  // no temporary file could be made beside the file (path: its folder)
        KeepPermissions,  // the temporary file could not be given the file's permission bits
        WriteData,        // writing, flushing or closing the temporary file failed
        Replace,          // the temporary file could not be renamed over the file
    };

    Kind kind = Kind::None;
    std::string path;  // what the failure is about: the file, or the folder the kind names
    int error = 0;     // the errno of the failing call; 0 where the refusal is the writer's own
    // Where the file's old bytes were left when the file, rewritten in place, could not be put
    // back as it was; empty otherwise.
    std::string kept{};

    // A failure of kind about path, with the errno of the failing call (0 for a refusal of the
    // writer's own).
    static WriteFailure Of(Kind kind, std::string path, int error) {
        WriteFailure failure;
        failure.kind = kind;
        failure.path = std::move(path);
        failure.error = error;
        return failure;
    }

    // True unless the write succeeded.
    bool Failed() const { return kind != Kind::None; }

    // One English sentence with the path and the system's reason, for logs and standard error.
    std::string Sentence() const;
};
