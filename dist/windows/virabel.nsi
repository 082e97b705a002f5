; SPDX-FileCopyrightText: 2026 The Virabel developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer of the Windows program: for the user who runs it, without administrator rights,
; into that user's own programs folder, with an entry in the Start menu and one, with its
; uninstaller, among the installed apps; its pages in Italian or English. The uninstaller takes
; away every file and registry key the installer made. The build defines VERSION, SOURCE (the
; folder of virabel.exe, LICENSE.txt and README.txt), ICON and OUTFILE (dist/windows/CMakeLists.txt).

Unicode true
; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define APP_ID "io.github.virabel.virabel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"

Name "Virabel"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Virabel"
; The installer's own version resource.
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Virabel"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Virabel ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "The Virabel developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "The Virabel developers. GPL-3.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\virabel.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; the installer asks which, and remembers nothing of it.
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Virabel"
  SetOutPath "$INSTDIR"
  File "${SOURCE}\virabel.exe"
  File "${SOURCE}\LICENSE.txt"
  File "${SOURCE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Virabel.lnk" "$INSTDIR\virabel.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Virabel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Virabel developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\virabel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Virabel.lnk"
  Delete "$INSTDIR\virabel.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; the user's programs folder, if the installer made it and nothing else is in it
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
