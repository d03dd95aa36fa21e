# The desktop's side of the window: the bar that offers an inserted card,
# and the player on the session bus for media keys and sound menus.
target_sources(orvgui PRIVATE
    desktop/ORVCardArrivalBar.h
    desktop/ORVCardArrivalBar.cpp
    desktop/ORVMpris.h
    desktop/ORVMpris.cpp
    desktop/ORVMprisRootAdaptor.h
    desktop/ORVMprisRootAdaptor.cpp
    desktop/ORVMprisPlayerAdaptor.h
    desktop/ORVMprisPlayerAdaptor.cpp
)
