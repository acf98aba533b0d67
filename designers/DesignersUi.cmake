# The designer windows: the shared frame, the seven dialogs and their module openers.
volcrest_ui_library(designers_ui
  DesignerLayout.cpp DesignerFrame.cpp
  CFlybackDlg.cpp CForwardDlg.cpp CTransformerDlg.cpp CRccDlg.cpp CDcDcDlg.cpp
  DesignerOpeners.cpp)
target_link_libraries(designers_ui PUBLIC designers_core scripting_core window_bases platform_ui)
volcrest_gallery(SOURCES DesignerShots.cpp LIBS designers_ui)
