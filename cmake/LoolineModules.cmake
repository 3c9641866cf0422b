# The modules, one folder under src/ each, bottom layer first. A module may
# use only itself and the modules listed before it: src/, tests/ and bench/
# add their folders in this order, and the layer_check test holds every
# #include in src/ to it (cmake/LayerCheck.cmake).
set(LOOLINE_MODULES
  # The engine: knows nothing of the game.
  engine/log
  engine/json
  engine/runtime
  engine/tween
  engine/storage
  engine/physics
  engine/input
  engine/render
  engine/ui
  engine/anim
  engine/audio
  engine/assets
  engine/platform
  engine/setup
  # The game, from its event bus up to the shop.
  core
  # The phone services: the ads facade on top of the services it measures
  # with, and the local stand-ins of the phone-only SDKs.
  KorbaltFoundation/threads
  KorbaltFoundation/base
  KorbaltFoundation/settings
  KorbaltFoundation/analytics
  KorbaltFoundation/crash
  KorbaltFoundation/messaging
  KorbaltFoundation/remoteconfig
  KorbaltFoundation/appservices
  KorbaltFoundation/attribution
  KorbaltFoundation/measurement
  KorbaltFoundation/mediation
  KorbaltFoundation/adnetwork
  KorbaltFoundation/ads
  data
  uiframework
  # The game's services, each in its folder; services/ itself registers them all.
  services/waits
  services/devices
  services/sound
  services/spawn
  services/effects
  services/ads
  services/startup
  services
  level
  gameplay
  judge
  ui/screens
  ui/popups
  shop
  # Every component of the game registered in one place, for the app and the tests.
  game
)
