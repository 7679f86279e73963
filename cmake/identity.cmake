# Who the program is: the one source of the names, summaries, release and maintainer that the
# desktop entry, the AppStream metadata, the manual pages and the Debian package are made from.
# The version and the Japanese summary are the project's own (project() in the top CMakeLists).

set(TAVRINO_NAME "たぶりの君")
set(TAVRINO_NAME_EN "Tavrino-kun")
set(TAVRINO_DEVELOPER "Tavrino team")
set(TAVRINO_SUMMARY_EN "Imposition counts for Japanese offset printing")
# In lines that fit the Debian package's description.
set(TAVRINO_DESCRIPTION_EN
"Type the finished size of a piece in millimetres, the gutters, the trim
allowance and the gripper bite, and see for each of five standard press sheets
how many pieces fit, in which orientation, the paper left over in each
direction and the usage rate. A shop sets its own press sheets, each with its
gripper margin, in the work window's 用紙の設定 (Ctrl+L); the windows and the
command use that list from then on.")
set(TAVRINO_CALC_SUMMARY_EN "the work window's figures on the command line")
set(TAVRINO_CALC_DESCRIPTION_EN
"The command tavrino-calc gives the same figures for estimating scripts and
spreadsheets, as a table, tab-separated values or JSON.")

# The AppStream component, and the release its metadata and the package describe.
set(TAVRINO_APP_ID "io.github.tavrino.tavrino")
set(TAVRINO_RELEASE_DATE "2026-12-16")

set(TAVRINO_MAINTAINER "${TAVRINO_DEVELOPER} <tavrino@example.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")
