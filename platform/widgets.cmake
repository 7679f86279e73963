# Included from platform/CMakeLists.txt: the Qt pieces the windows are built from.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(platform_widgets STATIC
  fonts.cpp fonts.h
  label.cpp label.h
  lowercaseedit.cpp lowercaseedit.h
  messagebox.cpp messagebox.h
  updownbox.cpp updownbox.h
)
set_target_properties(platform_widgets PROPERTIES AUTOMOC ON)
target_include_directories(platform_widgets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_widgets PUBLIC Qt6::Widgets)
# The application object with the standard error report, and what the launcher and the small
# windows are built from.
target_sources(platform_widgets PRIVATE
  application.cpp application.h
  formlook.cpp formlook.h
  picturebutton.cpp picturebutton.h
  screenplace.cpp screenplace.h
)
