# The graphical strategy and the gra_ functions; paths relative to the
# frame folder.
set(ZOR_FRAME_STRATEGY_SOURCES
  strategy/g_strategy.cpp
  strategy/g_visibility.cpp
)
