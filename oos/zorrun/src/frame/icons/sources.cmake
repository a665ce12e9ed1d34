# The icon caches, their files and the icon editor's model; paths relative
# to the frame folder.
set(ZOR_FRAME_ICON_SOURCES
  icons/ima_props.cpp
  icons/ima_cell_text.cpp
  icons/ima_icon.cpp
  icons/ima_cache.cpp
  icons/ima_user_icons.cpp
  icons/ima_files.cpp
  icons/ima_model_icons.cpp
  icons/ima_hooks.cpp
  icons/ied_editor.cpp
  icons/ied_tools.cpp
  icons/ied_dialog.cpp
  icons/ied_script.cpp
)
