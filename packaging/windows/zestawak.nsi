; The Windows installer of Zestawak, made by scripts/package-windows.sh:
;   makensis -DVERSION=1.0 -DSOURCE=<gathered folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
; For the current user only, so that no administrator is needed, neither to install nor to put
; another database client library (fbclient.dll) into the program's folder afterwards.
; 64-bit, as the program: it runs where the program can, and under a 64-bit-only Wine too.
Target amd64-unicode
!include "MUI2.nsh"

Name "Zestawak ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zestawak"
InstallDirRegKey HKCU "Software\Zestawak" "InstallDir"
RequestExecutionLevel user
SetCompressor /SOLID lzma
BrandingText "Zestawak ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zestawak"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Ten kreator zainstaluje program Zestawak ${VERSION}, który ponownie rozstawia ostatnią rundę turnieju zapisanego w bazie programu turniejowego.$\r$\n$\r$\nKliknij Dalej, aby kontynuować."
!insertmacro MUI_PAGE_WELCOME
!define MUI_LICENSEPAGE_TEXT_TOP "Zestawak zawiera biblioteki Qt, mingw-w64 i bibliotekę klienta Firebird. Ich licencje są też w folderze licencje programu."
!define MUI_LICENSEPAGE_BUTTON "Dalej >"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Kliknij Dalej, aby kontynuować."
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/licencje/README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Zestawak jest zainstalowany"
!define MUI_FINISHPAGE_TEXT "Zestawak został zainstalowany w folderze:$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nrazem z biblioteką klienta Firebird (fbclient.dll), której potrzebuje do pracy z bazą turnieju.$\r$\n$\r$\nZestawak uruchomisz z menu Start."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Zestawak"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Zestawak"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "Zestawak developers, licencja MIT"

Section "Zestawak"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\Odinstaluj.exe"
  CreateShortcut "$SMPROGRAMS\Zestawak.lnk" "$INSTDIR\zestawak.exe" "" "$INSTDIR\zestawak.exe" 0 \
    SW_SHOWNORMAL "" "Ponowne rozstawienie rundy turnieju"
  WriteRegStr HKCU "Software\Zestawak" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zestawak ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zestawak developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zestawak.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Odinstaluj.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The referee's guide in the Start menu, beside the program's own entry.
Section "-Pomoc"
  CreateDirectory "$SMPROGRAMS\Zestawak"
  CreateShortcut "$SMPROGRAMS\Zestawak\Pomoc.lnk" "$INSTDIR\Pomoc.html" "" "" 0 SW_SHOWNORMAL "" \
    "Pomoc programu Zestawak"
  CreateShortcut "$SMPROGRAMS\Zestawak\Zestawak — runda.lnk" "$INSTDIR\zestawak-runda.exe" "" \
    "$INSTDIR\zestawak-runda.exe" 0 SW_SHOWNORMAL "" "Podgląd, zapis, wyjaśnienie i cofnięcie rundy"
SectionEnd

; The alias file's template where the programs look for it, unless the user has one already:
; never overwritten, and left by the uninstaller, since the user fills it in. The installer runs
; as the user (RequestExecutionLevel user), so the file is the user's; run elevated, it would
; belong to the Administrators group (see the README).
Section "-Plik aliasów"
  CreateDirectory "$APPDATA\zestawak"
  SetOutPath "$APPDATA\zestawak"
  SetOverwrite off
  File "${SOURCE}/aliases.ini"
  SetOverwrite on
  SetOutPath "$INSTDIR"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Zestawak.lnk"
  Delete "$SMPROGRAMS\Zestawak\Pomoc.lnk"
  Delete "$SMPROGRAMS\Zestawak\Zestawak — runda.lnk"
  RMDir "$SMPROGRAMS\Zestawak"
  ; Only what the installer put there (the shipped fbclient.dll among it): a file copied in by
  ; hand, and the folder with it, stay.
  !include "${FILES}"
  Delete "$INSTDIR\Odinstaluj.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Zestawak"
SectionEnd
