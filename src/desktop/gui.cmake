# The desktop's side of the window: the bar that offers an inserted card.
target_sources(orvgui PRIVATE
    desktop/ORVCardArrivalBar.h
    desktop/ORVCardArrivalBar.cpp
)
