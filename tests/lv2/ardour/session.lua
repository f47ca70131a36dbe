-- Run by ardour7-lua (None backend). ORV_MODE=create: a new session with a bus that plays
-- Ardour's noise generator into the plug-in ORV_URI, with some of its controls moved and a
-- factory slot loaded from the preset control; ORV_MODE=reopen: the saved session loaded
-- again, the plug-in found with its control values, and the session saved once more.
local dir, mode, uri = os.getenv("ORV_SESSION_DIR"), os.getenv("ORV_MODE"), os.getenv("ORV_URI")
AudioEngine:set_backend("None (Dummy)", "", "")

local function check(condition, message)
    if not condition then
        print("FAIL: " .. message)
        os.exit(1)
    end
end

if mode == "create" then
    check(create_session(dir, "orv", 48000), "cannot create the session")
    local inputs = tonumber(os.getenv("ORV_INPUTS"))
    local bus = Session:new_audio_route(inputs, 2, nil, 1, "Orv", ARDOUR.PresentationInfo.Flag.AudioBus,
                                        ARDOUR.PresentationInfo.max_order):front()
    local noise = ARDOUR.LuaAPI.new_luaproc(Session, "ACE Noise")
    check(not noise:isnil(), "no noise generator")
    bus:add_processor_by_index(noise, 0, nil, true)
    local plugin = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
    check(not plugin:isnil(), "Ardour cannot load " .. uri)
    check(bus:add_processor_by_index(plugin, 1, nil, true) == 0, "the plug-in does not fit the bus")
    print("loaded: " .. plugin:display_name())
    -- Controls 0, 2 and 3: the preset selector, the morph time and the first sound value.
    ARDOUR.LuaAPI.set_processor_param(plugin, 2, 0.0)
    ARDOUR.LuaAPI.set_processor_param(plugin, 3, 0.9)
    ARDOUR.LuaAPI.usleep(300000)
    ARDOUR.LuaAPI.set_processor_param(plugin, 0, 3.5 / 15)
    ARDOUR.LuaAPI.usleep(300000)
else
    check(load_session(dir, "orv"), "cannot reopen the session")
    local bus = Session:route_by_name("Orv")
    check(not bus:isnil(), "the bus is gone")
    local plugin = bus:nth_plugin(1)
    check(not plugin:isnil(), "the plug-in is gone")
    print("reloaded: " .. plugin:display_name())
    local value = ARDOUR.LuaAPI.get_processor_param(plugin, 3)
    check(math.abs(value - 0.9) < 1e-6, "control 3 came back as " .. tostring(value))
    ARDOUR.LuaAPI.usleep(300000)
end
Session:save_state("", false, false, false, false, false)
close_session()
print("ok")
