/*
 * Walks a ZIP archive by index, reduces each stored name to a path below the destination and
 * writes the entry only if the checks on that name pass. A refused or failed entry is counted and
 * the walk goes on. The archive object lives in an inner block, so it is gone before the outcome
 * and the last progress report are delivered.
 */
#include "KxInstall/KxExtract.h"

#include <windows.h>

#include "KxInstall/KxEntryName.h"
#include "kit/zip/ZipArchive.h"

namespace {

// CreateDirectoryW also fails when the folder already exists, so an existing directory counts as
// success, while a file of that name does not.
bool MakeFolder(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// For a folder entry that only its name marks: the kit takes it for a file
// whose name is missing. Makes the base folder (one level), then every folder
// of the name, outermost first.
bool MakeEntryFolders(const CKitString& baseFolder, const CKitString& name) {
    const std::wstring path = baseFolder.Str() + name.Str();
    if (path.size() > static_cast<std::size_t>(CZipArchive::kMaxTargetPath)) return false;
    // Starts at the base folder's last character, so the base itself is made first: "C:\out\" with
    // "a\b\" makes C:\out, C:\out\a and C:\out\a\b. A component is made only when a separator
    // follows it.
    for (std::size_t at = baseFolder.GetLength() - 1; at < path.size(); ++at) {
        if ((path[at] == L'\\' || path[at] == L'/') && !MakeFolder(path.substr(0, at)))
            return false;
    }
    return true;
}

bool ExtractEntry(CZipArchive& archive, int index) {
    ZipEntry entry;
    if (!archive.GetEntry(index, entry)) return false;
    const CKitString name = ReduceEntryName(entry.name);
    const CKitString& base = archive.GetBaseFolder();
    if (!entry.isFolder && !IsFolderEntryName(entry.name))
        return IsEntryTargetSafe(base, name) && archive.ExtractToFile(index, name);
    // A name of only "." components adds no level below the base, so it skips the target check.
    if (!NamesDestinationItself(name) && !IsEntryTargetSafe(base, name)) return false;
    return entry.isFolder ? archive.ExtractToFile(index, name) : MakeEntryFolders(base, name);
}

}  // namespace

KxExtractOutcome ExtractZipWithProgress(const CKitString& zipPath, const CKitString& destFolder,
                                        KxProgressCallback onProgress, const char* password,
                                        const KxOutcomeCallback& onOutcome) {
    KxExtractOutcome outcome;
    {
        CZipArchive archive;
        outcome.archiveOpened = archive.OpenFile(zipPath, password);
        archive.SetBaseFolder(destFolder);
        outcome.entryCount = archive.GetEntryCount();
        for (int i = 0; i < outcome.entryCount; ++i) {
            if (!ExtractEntry(archive, i)) ++outcome.failedEntries;
            if (onProgress) onProgress(i, outcome.entryCount);
        }
    }
    if (onOutcome) onOutcome(outcome);
    if (onProgress) onProgress(outcome.entryCount, outcome.entryCount);
    onProgress = nullptr;
    return outcome;
}
