// The device's CAB installer: unpacks a CAB written by the CAB tool, runs
// its setup library's Install_Init, puts every file and registry line where
// the CAB's description says, runs Install_Exit, and finally starts the
// command the description names to run after the installation.
#ifndef WCELOAD_H
#define WCELOAD_H

#include "CabPlan.h"

#include <windows.h>

#include <string>
#include <vector>

struct InstallerOptions {
    std::wstring cab;
    bool noDelete = false;  // keep the CAB after a successful installation
    bool noUi = false;      // no window shown, no question asked
    bool silent = false;    // no message
};

// The command line as the device hands it over: the CAB path (quoted when
// it holds spaces) and the options in any order. False without a CAB.
bool ParseInstallerOptions(const wchar_t *commandLine, InstallerOptions *options);

// What failed of the file and registry work, as Install_Exit is told.
struct InstallCounts {
    WORD failedDirs = 0;
    WORD failedFiles = 0;
    WORD failedRegKeys = 0;
    WORD failedRegValues = 0;
};

// Copies the unpacked members to their places, folders of the device's file
// system already resolved; `installed` lists the files written.
void CopyCabFiles(const cab::CabPlan &plan, const std::wstring &unpacked,
                  std::vector<std::wstring> *installed, InstallCounts *counts);
void WriteCabRegistry(const cab::CabPlan &plan, InstallCounts *counts);

// A CAB that carries others names them in HKCU "Software\ChainedCabs\<name>",
// one multi-text value each, named by its place in the chain (1, 2, ...).
// Their device paths in that order.
std::vector<std::wstring> ChainedCabs(const cab::CabPlan &plan);
// Installs each (paths of the device's file system) with a run of this
// installer and the same options, one after the other. A CAB that the chain
// holds already, at any depth (the one that chains it included), is not
// installed again. False, with the error, at the first that fails.
bool InstallChainedCabs(const std::vector<std::wstring> &cabs, const InstallerOptions &options,
                        std::string *error);

#endif
