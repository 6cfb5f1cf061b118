; The setup program of Quenlark for Windows x64. Made by scripts/windows.sh:
;   makensis -DVERSION=<v> -DSTAGE=<folder of the programs> -DFILES=<its file list>
;            -DOUTFILE=<setup.exe> -DICON=<ico>
; An administrator installs for every user under Program Files; anyone else installs for
; themselves under their own programs folder, with no elevation asked for.
Unicode true
; A 64-bit setup program: the 32-bit stub cannot start where there is no 32-bit Windows.
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include "${FILES}"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenlark"

Name "Quenlark ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel highest
InstallDir "$PROGRAMFILES64\Quenlark"
BrandingText "Quenlark ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quenlark"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quenlark setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quenlark.exe"
!define MUI_FINISHPAGE_TEXT "$(SettingsWhere)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Japanese first: the language of record, and the one a Japanese Windows is shown.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString SettingsWhere ${LANG_JAPANESE} "Quenlark をインストールしました。$\r$\n$\r$\nProgram Files にインストールしたときの設定は %APPDATA%\Quenlark\Quenlark.ini に、ユーザーごとにインストールしたときはプログラムと同じフォルダーの Quenlark.ini に保存されます。"
LangString SettingsWhere ${LANG_ENGLISH} "Quenlark has been installed.$\r$\n$\r$\nInstalled under Program Files, it keeps its settings in %APPDATA%\Quenlark\Quenlark.ini; installed for one user, in Quenlark.ini beside the program."

Var AllUsers

Function .onInit
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $AllUsers 0
        SetShellVarContext current
        ; Only the default moves: a folder given with /D= is kept.
        ${If} $INSTDIR == "$PROGRAMFILES64\Quenlark"
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Quenlark"
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Quenlark"
    SetOutPath "$INSTDIR"
    !insertmacro QuenlarkInstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Quenlark.lnk" "$INSTDIR\quenlark.exe"

    ; Apps & features: HKLM for an install for everyone, HKCU for one user's.
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "Quenlark"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "Quenlark"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\quenlark.exe"
    WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function un.onInit
    ; The install was for everyone when the machine's entry names this folder.
    ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Quenlark.lnk"
    !insertmacro QuenlarkRemoveFiles
    Delete "$INSTDIR\uninstall.exe"
    ; The folder goes when nothing else is left in it (a per-user install's own settings file
    ; is the user's, and stays).
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINST_KEY}"
SectionEnd
