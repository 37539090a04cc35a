; SPDX-FileCopyrightText: 2027 The Tavrik Fortune Teller authors
; SPDX-License-Identifier: MIT
; The installer for Windows: for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs, which the user can write to, as the fortune file beside the program
; must be. A Start-menu entry, and an entry in the list of installed apps. The uninstaller
; removes what it installed and never the user's fortunes.ini. /S installs and uninstalls
; without asking.
;
; makensis -DVERSION=... -DSTAGE=folder -DFILES=files.nsh -DUNFILES=unfiles.nsh -DOUTFILE=... installer.nsi

; A 64-bit installer for a 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
Name "Tavrik Fortune Teller"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tavrik Fortune Teller"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\org.example.TavrikFortuneTeller"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tavrik Fortune Teller"
VIAddVersionKey "FileDescription" "Tavrik Fortune Teller installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The Tavrik Fortune Teller authors"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    ; The sample sayings only where the user has none yet.
    SetOverwrite off
    File "/oname=fortunes.ini" "${STAGE}/fortunes.ini"
    SetOverwrite on
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Tavrik Fortune Teller.lnk" "$INSTDIR\TavrikFortuneCookie.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tavrik Fortune Teller"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tavrik Fortune Teller authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TavrikFortuneCookie.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !include "${UNFILES}"
    Delete "$INSTDIR\Uninstall.exe"
    Delete "$SMPROGRAMS\Tavrik Fortune Teller.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; Empty folders only: the folder stays where it still holds the user's sayings.
    RMDir "$INSTDIR"
SectionEnd
