-- The yardstick of the desktop start: a trivial game, which says on its standard output when its
-- first frame has been presented, and quits.
local updates = 0

function love.update()
  updates = updates + 1
  -- The loop draws and presents after each update, so the second comes after the first frame.
  if updates == 2 then
    print("shown")
    io.stdout:flush()
    love.event.quit()
  end
end

function love.draw()
  love.graphics.clear(0.04, 0.06, 0.19)
  love.graphics.print("Tavrel", 20, 20)
end
