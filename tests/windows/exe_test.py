#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What virabel.exe carries for Windows, read with pefile: a 64-bit program of the Windows (GUI)
subsystem with no link time stamp, importing Windows' own DLLs alone; its icon (the 32 x 32 image
among its sizes); a version resource of the project's version; and its manifest: per-monitor DPI
aware (version 2), the UTF-8 code page, Windows 10 and 11 as its supported systems, run as the
user who starts it.

Usage: exe_test.py VIRABEL_EXE VERSION"""

import sys

import pefile

WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
# The DLLs of Windows itself (and of its API sets) that a program may import.
SYSTEM_DLLS = {"advapi32.dll", "comdlg32.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dcomp.dll",
               "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
               "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll",
               "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
               "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "authz.dll",
               "d2d1.dll", "mpr.dll", "ntdll.dll", "bcrypt.dll", "crypt32.dll", "dxguid.dll",
               "runtimeobject.dll", "shcore.dll", "uiautomationcore.dll", "cfgmgr32.dll"}


def resources(pe, type_id):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == type_id:
            for name in entry.directory.entries:
                for language in name.directory.entries:
                    data = language.data.struct
                    yield name.id, pe.get_data(data.OffsetToData, data.Size)


def main():
    exe, version = sys.argv[1], sys.argv[2]
    pe = pefile.PE(exe)
    problems = []
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
        problems.append("not a 64-bit program")
    if pe.OPTIONAL_HEADER.Subsystem != pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]:
        problems.append("not a program of the Windows subsystem")
    if pe.FILE_HEADER.TimeDateStamp != 0:
        problems.append(f"a link time stamp {pe.FILE_HEADER.TimeDateStamp}")
    imported = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    foreign = [dll for dll in imported if dll not in SYSTEM_DLLS and not dll.startswith("api-ms-win-")]
    if foreign:
        problems.append(f"it imports DLLs that are not Windows' own: {foreign}")

    # RT_GROUP_ICON (14) lists the icon's sizes; a width of 32 is stored as 32.
    groups = list(resources(pe, 14))
    sizes = set()
    for _, data in groups:
        count = int.from_bytes(data[4:6], "little")
        for i in range(count):
            entry = data[6 + 14 * i: 20 + 14 * i]
            sizes.add((entry[0] or 256, entry[1] or 256))
    if (32, 32) not in sizes:
        problems.append(f"no 32 x 32 icon (sizes {sorted(sizes)})")

    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    strings = {}
    for file_info in getattr(pe, "FileInfo", []):
        for info in file_info:
            for table in getattr(info, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    for key in ("FileVersion", "ProductVersion"):
        if strings.get(key) != version:
            problems.append(f"the version resource's {key} is {strings.get(key)!r}, not {version}")
    if strings.get("ProductName") != "Virabel" or strings.get("OriginalFilename") != "virabel.exe":
        problems.append(f"the version resource names {strings.get('ProductName')!r}, {strings.get('OriginalFilename')!r}")

    manifests = [data.decode() for name, data in resources(pe, 24) if name == 1]
    manifest = manifests[0] if manifests else ""
    for wanted in ("PerMonitorV2", "<activeCodePage", ">UTF-8<", WINDOWS_10_AND_11,
                   'level="asInvoker"', f'version="{version}.0"'):
        if wanted not in manifest:
            problems.append(f"the manifest lacks {wanted}")

    if problems:
        print("; ".join(problems))
        return 1
    print(f"64-bit GUI program, no time stamp, imports {', '.join(imported)}; icon sizes "
          f"{sorted(sizes)}; version {version}; the manifest asks for per-monitor DPI (v2), UTF-8, "
          "Windows 10 and 11")
    return 0


if __name__ == "__main__":
    sys.exit(main())
